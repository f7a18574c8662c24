#include "mainwin/main_window.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "about/about_window.hpp"
#include "archive/draw_archive.hpp"
#include "archive/draw_texts.hpp"
#include "archive/numbers.hpp"
#include "forecast/forecast_window.hpp"
#include "mainwin/click_area.hpp"
#include "tables/tables_window.hpp"

namespace sortilux {

namespace {

constexpr int kTimerInterval = 64000;  // ms
constexpr int kDonationPanelStart = 528;
constexpr int kDonationPanelClosed = 533;
const char* const kMenuItems[6] = {"ESTRAZIONI", "PREVISIONI", "AGGIORNA", "PRONTUARI", "AUTORE", "ESCI!"};

// The title face, bundled with the program; a bold italic serif when it cannot be
// loaded.
QFont TitleFont() {
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/mainwin/DancingScript-Bold.otf"));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return families.isEmpty() ? QString() : families.first();
  }();
  QFont font;
  if (family.isEmpty()) {
    font.setFamilies({QStringLiteral("Georgia"), QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    font.setStyleHint(QFont::Serif);
    font.setItalic(true);
  } else {
    // The script face is slanted by design; a synthetic slant on top of it would
    // only smear it.
    font.setFamily(family);
  }
  font.setPointSizeF(36);
  font.setBold(true);
  return font;
}

QFont Font(QStringList families, double points) {
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(points);
  return font;
}

// Shrinks the font until the widest sample fits the width, for systems that lack
// the intended face and substitute a wider one.
QFont FitFont(QFont font, const QStringList& samples, double width) {
  for (int i = 0; i < 40; ++i) {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& s : samples) widest = std::max(widest, metrics.horizontalAdvance(s));
    if (widest <= width || font.pointSizeF() < 6) break;
    font.setPointSizeF(font.pointSizeF() * 0.96);
  }
  return font;
}

void SetTextColor(QWidget* w, const QColor& color) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, color);
  pal.setColor(QPalette::Text, color);
  w->setPalette(pal);
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  label->setTextFormat(Qt::PlainText);  // archive text is shown as it is, never as markup
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

ClickArea* MakeClickArea(QWidget* parent, const QString& name, QRect geometry) {
  auto* area = new ClickArea(parent);
  area->setObjectName(name);
  area->setGeometry(geometry);
  return area;
}

// The text of a whole number, as the browser writes it into the number box.
QString WholeNumberText(double value) { return QString::number(static_cast<qlonglong>(RoundHalfEven(value))); }

int ScrollPosition(double value) {
  return static_cast<int>(std::clamp<std::int64_t>(RoundHalfEven(value), INT_MIN, INT_MAX));
}

// Busy pointer for the life of the object.
class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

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
  for (QPointer<QWidget>* slot : {&forecastWindow_, &tablesWindow_, &aboutWindow_}) delete slot->data();
}

void MainWindow::BuildControls() {
  setObjectName(QStringLiteral("Sortilux"));
  setWindowTitle(QString::fromLatin1(kProgramName));
  setFixedSize(474, 626);
  {
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(QPixmap(QStringLiteral(":/mainwin/background.png"))));
    setPalette(pal);
    setAutoFillBackground(true);
  }

  // Title.
  Label36 = MakeLabel(this, "Label36", {112, 16, 377, 65});
  Label36->setText(QStringLiteral("SORTILUX 2020"));
  // The title starts at x 112: keep it whole inside the window.
  Label36->setFont(FitFont(TitleFont(), {Label36->text()}, 474 - 112 - 8));
  Label36->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetTextColor(Label36, QColor(255, 255, 0));
  {
    auto* shadow = new QGraphicsDropShadowEffect(Label36);
    shadow->setBlurRadius(8);
    shadow->setOffset(2, 2);
    shadow->setColor(QColor(0, 20, 60, 200));
    Label36->setGraphicsEffect(shadow);
  }

  // Click area over the menu symbol of the background.
  Image1 = MakeClickArea(this, QStringLiteral("Image1"), {0, 0, 97, 81});
  Image1->setToolTip(QStringLiteral("MENU"));
  connect(Image1, &ClickArea::clicked, this, &MainWindow::Image1Click);

  // Frame of the wheel board and the board itself.
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(8, 88, 460, 522);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(2);

  Picture1 = MakeLabel(Panel1, "Picture1", {0, 0, 465, 521});
  Picture1->setPixmap(QPixmap(QStringLiteral(":/mainwin/wheel_board.png")));

  Label1 = MakeLabel(Picture1, "Label1", {7, 3, 209, 41});
  Label1->setFont(Font({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"}, 8.25));
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetTextColor(Label1, QColor(0, 128, 0));

  {
    QFont numbers = Font({"Times New Roman", "Liberation Serif", "Nimbus Roman", "Tinos", "DejaVu Serif"}, 15.75);
    numbers = FitFont(numbers, {QStringLiteral("      88      88      88      88      88")}, 261);
    for (int e = 0; e < 11; ++e) {
      const int x = (e <= 2 || e == 5) ? 120 : 128;
      QLabel* label = MakeLabel(Picture1, "", {x, 48 + 40 * e, 263, 27});
      label->setObjectName(QStringLiteral("ruotante(%1)").arg(e));
      label->setFont(numbers);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      SetTextColor(label, Qt::black);
      ruotante[e] = label;
    }
  }

  static const int kButtonY[6] = {152, 184, 216, 240, 272, 304};
  static const char* const kButtonTips[6] = {"Ultima estrazione",   "Avanti di 52",   "Estrazione precedente",
                                             "Estrazione seguente", "Indietro di 52", "Prima estrazione"};
  for (int k = 0; k < 6; ++k) {
    Image8[k] = MakeClickArea(Picture1, QStringLiteral("Image8(%1)").arg(k), {432, kButtonY[k], 25, k == 2 ? 25 : 33});
    Image8[k]->setToolTip(QString::fromLatin1(kButtonTips[k]));
    connect(Image8[k], &ClickArea::clicked, this, [this, k] { Image8Click(k); });
  }

  TextBOX1 = new QLineEdit(Picture1);
  TextBOX1->setObjectName(QStringLiteral("TextBOX1"));
  TextBOX1->setGeometry(8, 488, 73, 25);
  TextBOX1->setFont(Font({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"}, 12));
  TextBOX1->setToolTip(QStringLiteral("Numero dell'estrazione"));
  connect(TextBOX1, &QLineEdit::textChanged, this, &MainWindow::TextBOX1Change);

  HScroll1 = new QScrollBar(Qt::Horizontal, Picture1);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  HScroll1->setGeometry(104, 488, 345, 25);
  HScroll1->setRange(0, 32767);
  HScroll1->setValue(0);
  HScroll1->setSingleStep(1);
  HScroll1->setPageStep(1);
  // A drag changes the value when the thumb is released.
  HScroll1->setTracking(false);
  connect(HScroll1, &QScrollBar::valueChanged, this, &MainWindow::HScroll1Change);

  // The menu, above the wheel board.
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setGeometry(0, 80, 209, 254);
  List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Cyan with blue text; the item under the pointer lights up.
  List1->setStyleSheet(
      QStringLiteral("QListWidget { background: rgb(0,255,255); color: rgb(0,0,255); border: 2px solid rgb(0,0,160);"
                     "  outline: none; }"
                     "QListWidget::item { padding-left: 8px; border-bottom: 1px solid rgba(0,0,255,70); }"
                     "QListWidget::item:hover { background: rgb(160,255,255); }"
                     "QListWidget::item:selected { background: rgb(0,0,255); color: rgb(0,255,255); }"));
  {
    QStringList items;
    for (const char* item : kMenuItems) items << QString::fromLatin1(item);
    List1->addItems(items);
    const int border = 2;
    const int itemHeight = (254 - 2 * border) / 6;
    const int itemWidth = 209 - 2 * border;
    QFont font =
        FitFont(Font({"Calibri", "Carlito", "DejaVu Sans Condensed", "DejaVu Sans"}, 26.25), items, itemWidth - 8 - 14);
    // Six items fill the list's height.
    while (QFontMetricsF(font).height() > itemHeight && font.pointSizeF() > 6) {
      font.setPointSizeF(font.pointSizeF() * 0.96);
    }
    List1->setFont(font);
    for (int i = 0; i < List1->count(); ++i) List1->item(i)->setSizeHint(QSize(itemWidth, itemHeight));
  }
  List1->setCursor(Qt::PointingHandCursor);
  List1->hide();
  List1->installEventFilter(this);
  connect(List1, &QListWidget::clicked, this, &MainWindow::List1Click);

  // The donation panel, outside the visible area until a timer brings it in.
  SSPanel1 = new QFrame(this);
  SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
  SSPanel1->setGeometry(kDonationPanelStart, 0, 481, 625);
  SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SSPanel1->setLineWidth(2);
  {
    QPalette pal = SSPanel1->palette();
    pal.setBrush(QPalette::Window, QBrush(QPixmap(QStringLiteral(":/mainwin/donation_panel.png"))));
    SSPanel1->setPalette(pal);
    SSPanel1->setAutoFillBackground(true);
  }
  Image2 = MakeLabel(SSPanel1, "Image2", {64, 0, 345, 610});
  Image2->setPixmap(QPixmap(QStringLiteral(":/mainwin/donation_appeal.png")));
  Image2->setScaledContents(true);
  Image4 = MakeClickArea(SSPanel1, QStringLiteral("Image4"), {72, 520, 152, 71});
  Image4->SetPicture(QPixmap(QStringLiteral(":/mainwin/donation_button.png")));
  Image4->setToolTip(QStringLiteral("Fai una donazione"));
  connect(Image4, &ClickArea::clicked, this, &MainWindow::Image4Click);
  Image3 = MakeClickArea(SSPanel1, QStringLiteral("Image3"), {240, 520, 160, 71});
  Image3->SetPicture(QPixmap(QStringLiteral(":/mainwin/exit_button.png")));
  Image3->setToolTip(QStringLiteral("Chiudi"));
  connect(Image3, &ClickArea::clicked, this, &MainWindow::Image3Click);
  SSPanel1->raise();

  // Timers; both start with the window. Timer1 is started first, so that when both
  // fall due together its tick runs first.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kTimerInterval);
  Timer1->setTimerType(Qt::PreciseTimer);  // no slack that could reorder the two timers
  connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Tick);
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(kTimerInterval);
  Timer2->setTimerType(Qt::PreciseTimer);
  connect(Timer2, &QTimer::timeout, this, &MainWindow::Timer2Tick);
}

void MainWindow::StartUp() {
  // 1. Timer variables.
  state_.TickCount = 0;
  state_.PageToggle = 0;

  // 2. Open the archive and count the draws (0 when it cannot be opened).
  // 3. The latest record; with no draws there is none, and the blank record
  // stands for it. 5. The archive is closed again.
  const LatestDraw latest = ReadLatestDraw(state_.ArchiveFile());
  state_.DrawCount = latest.count;
  const DrawRecord record = latest.record.value_or(DrawRecord::Blank());

  // 4. Its numbers, four blanks before each.
  LoadDrawNumbers(record, state_.DrawNumbers);
  SetWheelLabels(state_.DrawNumbers, kStartupBlanks);

  // 6. Date caption.
  SetDateCaption(DrawDate(record));

  // 7. The number box; its change handler moves the browser to the latest draw.
  TextBOX1->setText(QString::fromStdString(PlainText(state_.DrawCount)));

  // 8, 9.
  state_.CurrentDraw = state_.DrawCount.Num();
  HScroll1->setMaximum(ScrollPosition(state_.DrawCount));
  HScroll1->setValue(ScrollPosition(state_.DrawCount));

  // 10.
  state_.LineBreak = "\r\n";

  // 11. Show the window in the centre of the screen; the timers start with it.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
  }
  show();
  Timer1->start();
  Timer2->start();
}

void MainWindow::ShowStartupCard() { ShowAboutModal(settings_, this); }

void MainWindow::SetWheelLabels(const NumbersTable& numbers, int blanks) {
  const auto texts = WheelLabelTexts(numbers, blanks);
  for (int w = 0; w < kWheelCount; ++w) ruotante[w]->setText(QString::fromLatin1(texts[w].c_str()));
}

void MainWindow::SetDateCaption(const std::string& date) {
  const std::string caption = DateCaption(date);
  Label1->setText(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
}

void MainWindow::ShowDraw() {
  const double remembered = state_.CurrentDraw.Num();
  for (QLabel* label : ruotante) label->clear();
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

void MainWindow::HScroll1Change() {
  double draw = HScroll1->value();
  if (draw < 1) draw = 1;
  if (draw > state_.DrawCount.Num()) draw = state_.DrawCount.Num();
  state_.CurrentDraw = draw;
  ShowDraw();
  // Runs this handler once more when the value was out of range.
  HScroll1->setValue(ScrollPosition(state_.CurrentDraw));
  TextBOX1->setText(WholeNumberText(state_.CurrentDraw));
}

void MainWindow::TextBOX1Change() {
  double number = ReadNumber(TextBOX1->text().toStdString());
  if (number < 1) number = 1;
  if (number > state_.DrawCount.Num()) number = state_.DrawCount.Num();
  // Runs the scroll bar's handler only when the position changes.
  HScroll1->setValue(ScrollPosition(number));
}

void MainWindow::Image8Click(int index) {
  if (index < 0 || index > 5) return;
  const double count = state_.DrawCount.Num();
  double draw = state_.CurrentDraw.Num();
  switch (index) {
    case 0:
      draw = count;
      break;
    case 1:
      draw += 52;
      break;
    case 2:
      draw -= 1;
      break;
    case 3:
      draw += 1;
      break;
    case 4:
      draw -= 52;
      break;
    case 5:
      draw = 1;
      break;
  }
  if (index >= 2 && draw < 1) draw = 1;
  if (draw > count) draw = count;
  state_.CurrentDraw = draw;
  HScroll1->setValue(ScrollPosition(draw));
  ShowDraw();
}

void MainWindow::Image1Click() {
  if (List1->isVisible()) {
    List1->hide();
    return;
  }
  // A fresh list each time: nothing chosen yet, ready for the keyboard too.
  List1->setCurrentRow(-1);
  List1->show();
  List1->raise();
  SSPanel1->raise();
  List1->setFocus();
}

void MainWindow::List1Click() {
  const int item = List1->currentRow();
  switch (item) {
    case 1:
      ShowWindow(forecastWindow_, [this] { return new ForecastWindow(state_); });
      break;
    case 2:
      UpdateArchive();
      break;
    case 3:
      ShowWindow(tablesWindow_, [this] { return new TablesWindow(state_, services_); });
      break;
    case 4:
      ShowWindow(aboutWindow_, [this] { return new AboutWindow(settings_); });
      break;
    case 5:
      if (services_.dialogs.AskYesNo("Exit !", "VUOI USCIRE ?")) {
        quit_();
        return;
      }
      break;
    default:
      break;
  }
  List1->hide();
}

template <typename Make>
void MainWindow::ShowWindow(QPointer<QWidget>& slot, Make make) {
  if (!slot) {
    QWidget* created = make();
    // Closing the window destroys it; the next request loads it afresh.
    created->setAttribute(Qt::WA_DeleteOnClose);
    slot = created;
    created->show();
  } else if (slot->isMinimized()) {
    slot->showNormal();
  } else {
    slot->show();
  }
  slot->raise();
  slot->activateWindow();
}

bool MainWindow::DownloadFile(const std::string& url, const std::string& localFilename) {
  return services_.downloader.DownloadFile(url, localFilename);
}

void MainWindow::UpdateArchive() {
  if (!services_.dialogs.AskYesNo("Download !", "VUOI SCARICARE LE ESTRAZIONI ?")) return;

  bool downloaded = false;
  {
    BusyPointer busy;
    const std::filesystem::path target = state_.ArchiveFile();
    // A user whose data folder went missing gets it back with the new archive.
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    downloaded = DownloadFile(settings_.ArchiveUrl(), target.string());

    if (downloaded) {
      state_.DrawCount = ReadLatestDraw(state_.ArchiveFile()).count;
      HScroll1->setMaximum(ScrollPosition(state_.DrawCount));
      HScroll1->setValue(ScrollPosition(state_.DrawCount));
      HScroll1->update();
      TextBOX1->setText(QString::fromStdString(PlainText(state_.DrawCount)));
      // The new file may hold other numbers for the draw on show even when the
      // position did not move: show it from the new file.
      ShowDraw();
    }
  }

  if (downloaded) {
    services_.dialogs.Inform(kProgramName, "Download completato con successo");
  } else {
    services_.dialogs.Error(kProgramName, "Errore durante il download!");
  }
}

void MainWindow::Timer1Tick() {
  state_.TickCount = state_.TickCount.Num() + 1;
  const double count = state_.TickCount.Num();
  if (std::fmod(count, 5.0) == 0) {
    if (state_.PageToggle.Num() == 0) {
      services_.pages.OpenPage(settings_.BannerUrl());
      state_.PageToggle = 1;
    } else {
      services_.pages.OpenPage(settings_.homePage);
      state_.PageToggle = 0;
    }
  }
  if (count == 21) Timer1->stop();
}

void MainWindow::Timer2Tick() {
  state_.TickCount = state_.TickCount.Num() + 1;
  const double count = state_.TickCount.Num();
  if (std::fmod(count, 3.0) != 0) MoveDonationPanel(0);
  if (count == 13) Timer2->stop();
}

void MainWindow::Image3Click() { MoveDonationPanel(kDonationPanelClosed); }

void MainWindow::Image4Click() { services_.pages.OpenPage(settings_.donationPage); }

void MainWindow::MoveDonationPanel(int x) {
  SSPanel1->move(x, 0);
  SSPanel1->raise();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The timers belong to the open window: no page opens after it has closed.
  Timer1->stop();
  Timer2->stop();
  QWidget::closeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      List1Click();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      List1->hide();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace sortilux
