// The parts of the statistics window on their own: the board's small figures, the
// delay plot's caption, the colours of the table's frequencies, and where an export
// starts.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

#include <cmath>

#include "statswin/delay_plot.hpp"
#include "statswin/stats_table_model.hpp"
#include "test_support.hpp"
#include "widgets/export_file_chooser.hpp"
#include "widgets/number_board.hpp"

using namespace sortilux;

namespace {

// WCAG 2 relative luminance and contrast ratio.
double Luminance(const QColor& c) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(NumberBoardFigures, ReadableOnEveryColourOfTheRampAtEverySize) {
  NumberBoard board;
  // Figures 0 and 1000 stretch the scale over a thousand steps of the ramp.
  std::array<int, 90> values{};
  values[1] = 1000;
  for (bool spread : {false, true}) {
    board.SetValues(values, QStringLiteral("ritardo attuale"), spread);
    for (int v = 0; v <= 1000; ++v) {
      const QColor ink = board.FigureInk(v);
      ASSERT_EQ(ink.alpha(), 255);
      ASSERT_GE(Contrast(ink, board.ColourOf(v)), 4.5) << "figure " << v << " spread " << spread;
    }
  }
  // The smallest board the window allows, and a large one.
  for (const QSize size : {board.minimumSizeHint(), QSize(200, 180), QSize(700, 600)}) {
    board.resize(size);
    EXPECT_GE(board.FigurePixelSize(), 10) << size.width() << "x" << size.height();
  }
}

TEST(DelayPlotCaption, TheAverageDelayNeverCoversTheCurve) {
  // A delay that climbs to its highest at the end, one that just came out, one that
  // never came out (its average is its highest), and a single draw.
  std::vector<std::vector<DelayPoint>> histories(4);
  for (int i = 0; i < 400; ++i) histories[0].push_back({i + 1, i % 97 + (i > 300 ? i - 300 : 0)});
  for (int i = 0; i < 400; ++i) histories[1].push_back({i + 1, i == 399 ? 0 : i % 40});
  for (int i = 0; i < 400; ++i) histories[2].push_back({i + 1, i + 1});
  histories[3].push_back({7, 0});
  const double averages[] = {48.5, 19.5, 400, 0};
  DelayPlot plot;
  for (const QSize size : {QSize(900, 200), QSize(300, 120), QSize(1400, 400)}) {
    plot.resize(size);
    for (std::size_t h = 0; h < histories.size(); ++h) {
      plot.SetHistory(histories[h], averages[h]);
      const QRectF caption = plot.AverageCaptionRect();
      SCOPED_TRACE(::testing::Message() << "history " << h << " at " << size.width() << "x" << size.height());
      ASSERT_FALSE(caption.isEmpty());
      // The curve, its area and the current delay's dot (a few pixels past the right).
      const QRectF curve = QRectF(plot.PlotArea()).adjusted(-1, -1, 7, 1);
      EXPECT_FALSE(caption.intersects(curve));
      EXPECT_TRUE(QRectF(plot.rect()).contains(caption));  // never clipped
    }
  }
  plot.SetHistory({}, 0);
  EXPECT_TRUE(plot.AverageCaptionRect().isEmpty());
}

TEST(FrequencyColours, OnlyTwoStandardDeviationsFromChance) {
  struct Case {
    int frequency;
    double expected, deviation;
    int side;  // 1 green, -1 red, 0 plain
  };
  const Case cases[] = {
      {14, 10, 2, 1},      {13, 10, 2, 0},       // 30 % above, yet within two deviations
      {6, 10, 2, -1},      {7, 10, 2, 0},        //
      {1060, 1000, 30, 1}, {940, 1000, 30, -1},  // 6 % away, yet beyond two deviations
      {1059, 1000, 30, 0}, {0, 0, 0, 0},         // no draws: nothing to compare
      {3, 0.5, 0.7, 1},
  };
  StatsTableModel model;
  std::vector<StatsRow> rows;
  for (const Case& c : cases) {
    StatsRow row;
    row.numbers[0] = static_cast<std::uint8_t>(rows.size() + 1);
    row.frequency = c.frequency;
    row.expected_frequency = c.expected;
    row.expected_deviation = c.deviation;
    rows.push_back(row);
  }
  model.SetRows({}, rows);
  for (int r = 0; r < model.rowCount(); ++r) {
    const Case& c = cases[r];
    const QVariant colour = model.index(r, StatsTableModel::kFrequency).data(Qt::ForegroundRole);
    SCOPED_TRACE(::testing::Message() << c.frequency << " against " << c.expected << " ± " << c.deviation);
    if (c.side == 0) {
      EXPECT_FALSE(colour.isValid());
    } else {
      EXPECT_EQ(colour.value<QColor>(), c.side > 0 ? kAboveChance : kBelowChance);
    }
  }
}

// The user's folders for a while: HOME and XDG_CONFIG_HOME below a temporary folder.
class UserFolders {
 public:
  UserFolders() : home_(dir_.path() / "casa"), oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
    std::filesystem::create_directories(home_ / ".config");
    qputenv("HOME", QByteArray::fromStdString(home_.string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home_ / ".config").string()));
  }
  ~UserFolders() {
    qputenv("HOME", oldHome_);
    if (oldConfig_.isEmpty()) {
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
  }
  const std::filesystem::path& home() const { return home_; }

 private:
  sortilux::testing::TempDir dir_;  // first: the others are below it
  std::filesystem::path home_;
  QByteArray oldHome_, oldConfig_;
};

TEST(ExportFolder, TheDocumentsFolderElseHomeNeverTheProgramFolder) {
  UserFolders user;
  const auto clean = [](const std::filesystem::path& p) { return QDir::cleanPath(QString::fromStdString(p.string())); };
  // No documents folder yet: home.
  EXPECT_EQ(QDir::cleanPath(ExportFolder()), clean(user.home()));
  EXPECT_NE(QDir::cleanPath(ExportFolder()), QDir::cleanPath(QDir::currentPath()));
  // The usual one.
  std::filesystem::create_directories(user.home() / "Documents");
  EXPECT_EQ(QDir::cleanPath(ExportFolder()), clean(user.home() / "Documents"));
  // The one the desktop names in its user folders, once it exists.
  sortilux::testing::WriteFile(user.home() / ".config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n");
  EXPECT_EQ(QDir::cleanPath(ExportFolder()), clean(user.home()));
  std::filesystem::create_directories(user.home() / "Documenti");
  EXPECT_EQ(QDir::cleanPath(ExportFolder()), clean(user.home() / "Documenti"));
}

}  // namespace
