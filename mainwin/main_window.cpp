// Start-up of the main window, its wheel board and the draw it shows.
#include "mainwin/main_window.hpp"

#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "about/about_window.hpp"
#include "archive/draw_archive.hpp"
#include "archive/draw_texts.hpp"
#include "archive/numbers.hpp"
#include "mainwin/main_window_controls.hpp"
#include "widgets/ui_helpers.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

using mainwin::MakeLabel;
using mainwin::ScrollPosition;

namespace {

constexpr int kWindowWidth = 474;
constexpr int kWindowHeight = 626;
constexpr int kTitleLeft = 112;

// The title face, bundled with the program; a bold italic serif when it cannot be
// loaded.
QFont TitleFont() {
  const QString family = water::HandwritingFamily();
  if (family.isEmpty()) {
    QFont font = ui::FontWithFallback(
        {QStringLiteral("Georgia"), QStringLiteral("DejaVu Serif"), QStringLiteral("serif")}, 36, true, QFont::Serif);
    font.setItalic(true);
    return font;
  }
  // The script face is slanted by design; a synthetic slant on top of it would only
  // smear it.
  return ui::FontWithFallback({family}, 36, true);
}

}  // namespace

MainWindow::MainWindow(ProgramState& state, Services& services, const Settings& settings, QWidget* parent)
    : QWidget(parent), state_(state), services_(services), settings_(settings) {
  quit_ = [] {
    QApplication::closeAllWindows();
    QCoreApplication::quit();
  };
  BuildControls();
}

MainWindow::~MainWindow() {
  // The other windows work on the program state and services that outlive this
  // window only as long as it exists.
  for (QPointer<QWidget>* slot :
       {&forecastWindow_, &statsWindow_, &sistemiWindow_, &labWindow_, &tablesWindow_, &aboutWindow_}) {
    delete slot->data();
  }
}

void MainWindow::BuildControls() {
  BuildBackground();
  BuildTitle();
  BuildMenuSymbol();
  BuildWheelBoard();
  BuildBrowser();
  BuildMenuList();
  BuildDonationPanel();
  BuildTimers();
}

void MainWindow::BuildBackground() {
  setObjectName(QStringLiteral("Sortilux"));
  setWindowTitle(QString::fromLatin1(kProgramName));
  setFixedSize(kWindowWidth, kWindowHeight);
  QPalette pal = palette();
  pal.setBrush(QPalette::Window, QBrush(QPixmap(QStringLiteral(":/mainwin/background.png"))));
  setPalette(pal);
  setAutoFillBackground(true);
}

void MainWindow::BuildTitle() {
  titleLabel_ = MakeLabel(this, QStringLiteral("Label36"), {kTitleLeft, 16, 377, 65});
  titleLabel_->setText(QStringLiteral("SORTILUX 2020"));
  // The title starts well inside the window: keep it whole up to the right edge.
  titleLabel_->setFont(ui::FitFont(TitleFont(), {titleLabel_->text()}, kWindowWidth - kTitleLeft - 8));
  titleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ui::SetTextColor(titleLabel_, QColor(255, 255, 0));
  auto* shadow = new QGraphicsDropShadowEffect(titleLabel_);
  shadow->setBlurRadius(8);
  shadow->setOffset(2, 2);
  shadow->setColor(QColor(0, 20, 60, 200));
  titleLabel_->setGraphicsEffect(shadow);
}

void MainWindow::BuildWheelBoard() {
  // The raised frame, the board picture inside it, the date caption and one label
  // per wheel.
  boardFrame_ = new QFrame(this);
  boardFrame_->setObjectName(QStringLiteral("Panel1"));
  boardFrame_->setGeometry(8, 88, 460, 522);
  boardFrame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  boardFrame_->setLineWidth(2);

  wheelBoard_ = MakeLabel(boardFrame_, QStringLiteral("Picture1"), {0, 0, 465, 521});
  wheelBoard_->setPixmap(QPixmap(QStringLiteral(":/mainwin/wheel_board.png")));

  dateCaption_ = MakeLabel(wheelBoard_, QStringLiteral("Label1"), {7, 3, 209, 41});
  dateCaption_->setFont(
      ui::FontWithFallback({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"}, 8.25));
  dateCaption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ui::SetTextColor(dateCaption_, QColor(0, 128, 0));

  QFont numbers =
      ui::FontWithFallback({"Times New Roman", "Liberation Serif", "Nimbus Roman", "Tinos", "DejaVu Serif"}, 15.75);
  numbers = ui::FitFont(numbers, {QStringLiteral("      88      88      88      88      88")}, 261);
  for (int e = 0; e < 11; ++e) {
    // The first three rows and the sixth sit a little further left on the board.
    const int x = (e <= 2 || e == 5) ? 120 : 128;
    QLabel* label = MakeLabel(wheelBoard_, QStringLiteral("ruotante(%1)").arg(e), {x, 48 + 40 * e, 263, 27});
    label->setFont(numbers);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui::SetTextColor(label, Qt::black);
    wheelLabels_[e] = label;
  }
}

void MainWindow::StartUp() {
  state_.TickCount = 0;
  state_.PageToggle = 0;

  // The draw count and the latest record, read with the archive opened and closed
  // again; a missing archive has 0 draws and the blank record stands for the latest.
  const LatestDraw latest = ReadLatestDraw(state_.ArchiveFile());
  state_.DrawCount = latest.count;
  // Something in the archive's place that cannot be read (a FIFO, a device, a folder,
  // a file far too large) is named to the player; a missing archive is not an error.
  std::error_code ec;
  if (!latest.opened && std::filesystem::exists(std::filesystem::symlink_status(state_.ArchiveFile(), ec))) {
    services_.dialogs.Error(kProgramName, latest.error);
  }
  const DrawRecord record = latest.record.value_or(DrawRecord::Blank());

  // Its numbers, four blanks before each, and its date.
  LoadDrawNumbers(record, state_.DrawNumbers);
  SetWheelLabels(state_.DrawNumbers, kStartupBlanks);
  SetDateCaption(DrawDate(record));

  // The number box; its change handler moves the browser to the latest draw.
  drawNumberBox_->setText(QString::fromStdString(PlainText(state_.DrawCount)));

  // The browser stands at the latest draw and reaches no further.
  state_.CurrentDraw = state_.DrawCount.Num();
  drawScrollBar_->setMaximum(ScrollPosition(state_.DrawCount));
  drawScrollBar_->setValue(ScrollPosition(state_.DrawCount));

  // The line break of the texts the other windows write.
  state_.LineBreak = "\r\n";

  // The window in the centre of the screen; the timers start with it.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
  }
  show();
  pageTimer_->start();
  donationTimer_->start();
}

void MainWindow::ShowStartupCard() { ShowAboutModal(settings_, this); }

void MainWindow::SetWheelLabels(const NumbersTable& numbers, int blanks) {
  const auto texts = WheelLabelTexts(numbers, blanks);
  for (int w = 0; w < kWheelCount; ++w) wheelLabels_[w]->setText(QString::fromLatin1(texts[w].c_str()));
}

void MainWindow::SetDateCaption(const std::string& date) { dateCaption_->setText(ui::Latin1(DateCaption(date))); }

void MainWindow::ShowDraw() {
  const double remembered = state_.CurrentDraw.Num();
  for (QLabel* label : wheelLabels_) label->clear();
  const double shown = remembered < 1 ? 1.0 : remembered;

  DrawArchive archive(state_.ArchiveFile());
  std::optional<DrawRecord> record;
  if (archive.OpenArchive()) record = archive.ReadDrawRecord(RoundHalfEven(shown));
  archive.CloseArchive();

  if (record) {
    LoadDrawNumbers(*record, state_.DrawNumbers);
    SetWheelLabels(state_.DrawNumbers, kShowDrawBlanks);
    SetDateCaption(DrawDate(*record));
  } else {
    // The draw could not be read (an empty archive, or a file gone missing while
    // the program runs): no numbers and no date, and the window stays usable.
    SetDateCaption({});
  }
  state_.CurrentDraw = remembered;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The timers belong to the open window: no page opens after it has closed.
  pageTimer_->stop();
  donationTimer_->stop();
  QWidget::closeEvent(event);
}

}  // namespace sortilux
