#include "forecast/forecast_window.hpp"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <cmath>

#include "forecast/flex_grid_model.hpp"
#include "forecast/forecast_window_logic.hpp"
#include "widgets/system_separators.hpp"

namespace sortilux {

namespace {

// Places and sizes are in 1/1440 inch: 15 to the pixel.
int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }
QRect Twips(int left, int top, int width, int height) { return {Px(left), Px(top), Px(width), Px(height)}; }

QFont SansFont(double points, bool bold = false) {
  // The program's font, or the closest narrow sans-serif face the system has.
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, double points,
                  bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setFont(SansFont(points, bold));
  return label;
}

void SetTextColor(QLabel* label, const QColor& color) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
}

// The labels that show a draw's date: a single border, the window-background colour
// of the system behind text in the system highlight colour.
void StyleDateLabel(QLabel* label) {
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::Box);
  label->setLineWidth(1);
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Base));
  p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
  label->setPalette(p);
}

// The count labels of the result panel: transparent, bordered, large.
void StyleCountLabel(QLabel* label, const QColor& color, Qt::Alignment alignment) {
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setFrameShape(QFrame::Box);
  label->setLineWidth(1);
  SetTextColor(label, color);
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items, const QString& text,
                     const QRect& place) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(items);
  combo->setEditText(text);
  combo->setFont(SansFont(13.5));
  combo->setGeometry(place);
  return combo;
}

QScrollBar* MakeRangeBar(QWidget* parent, const char* name, const QRect& place) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setRange(0, 32767);
  bar->setSingleStep(1);
  bar->setPageStep(52);
  bar->setGeometry(place);
  return bar;
}

QTableView* MakeGridView(QWidget* parent, const char* name, FlexGridModel* model, const QRect& place) {
  auto* view = new QTableView(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setFont(SansFont(8.25));
  view->horizontalHeader()->setFont(SansFont(8.25, true));
  view->setGeometry(place);
  SetUpGridView(view, model);
  return view;
}

}  // namespace

ForecastWindow::ForecastWindow(ProgramState& state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      separators_(SystemSeparators()),
      work_(MakeForecastGrid()),
      result_(MakeForecastGrid()) {
  setObjectName(QStringLiteral("METODOVERTIBILI"));
  setWindowTitle(QStringLiteral(" "));
  setFixedSize(Px(6975), Px(9000));
  background_ = new QPixmap(QStringLiteral(":/forecast/water.png"));
  BuildControls();
  Load();
}

ForecastWindow::~ForecastWindow() { delete background_; }

void ForecastWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The photograph is drawn unscaled from the top left corner.
  if (!background_->isNull()) {
    painter.drawPixmap(0, 0, *background_);
  } else {
    painter.fillRect(rect(), QColor(150, 200, 230));
  }
}

void ForecastWindow::BuildControls() {
  workModel_ = new FlexGridModel(work_, this);
  resultModel_ = new FlexGridModel(result_, this);

  const QStringList wheels = {"BARI",    "CAGLIARI", "FIRENZE", "GENOVA",  "MILANO",   "NAPOLI",
                              "PALERMO", "ROMA",     "TORINO",  "VENEZIA", "NAZIONALE"};
  command1_ = new QPushButton(QStringLiteral("CONTROLLO"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setFont(SansFont(8.25));
  command1_->setGeometry(Twips(4800, 120, 1935, 615));
  combo3_ = MakeCombo(this, "Combo3", wheels, QStringLiteral("BARI"), Twips(120, 120, 2295, 495));
  combo2_ = MakeCombo(this, "Combo2", {QStringLiteral("VERTIBILI"), QStringLiteral("MAGIC")}, QStringLiteral("METODO"),
                      Twips(2520, 120, 2175, 495));
  grid2_ = MakeGridView(this, "Grid2", workModel_, Twips(120, 840, 6615, 7215));

  // "DA :" reaches to the date beside it, so that a font wider than the program's own
  // does not cut its colon off.
  auto* label4 = MakeLabel(this, "Label4", QStringLiteral("DA :"), Twips(360, 8160, 1080 - 360, 375), 18);
  SetTextColor(label4, QColor(192, 0, 0));
  label1_ = MakeLabel(this, "Label1", QString(), Twips(1080, 8160, 2145, 375), 13.5);
  StyleDateLabel(label1_);
  hscroll1_ = MakeRangeBar(this, "HScroll1", Twips(1080, 8520, 2175, 240));
  auto* label3 = MakeLabel(this, "Label3", QStringLiteral("A :"), Twips(3840, 8160, 615, 375), 18);
  SetTextColor(label3, QColor(192, 0, 0));
  label2_ = MakeLabel(this, "Label2", QString(), Twips(4440, 8160, 1935, 375), 13.5);
  StyleDateLabel(label2_);
  hscroll2_ = MakeRangeBar(this, "HScroll2", Twips(4440, 8520, 1935, 240));

  // The result panel, out of view until a check brings it in.
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("SSPanel1"));
  panel_->setGeometry(Twips(kPanelLeftAtLoad, 0, 8000, 9015));
  auto* image1 = new QLabel(panel_);
  image1->setObjectName(QStringLiteral("Image1"));
  image1->setPixmap(*background_);
  image1->setGeometry(0, Px(-120), background_->isNull() ? Px(24000) : background_->width(),
                      background_->isNull() ? Px(16005) : background_->height());

  auto* label5 = MakeLabel(panel_, "Label5", QStringLiteral("PREVISIONE DEL"), Twips(240, 120, 3255, 615), 18);
  auto* label6 = MakeLabel(panel_, "Label6", QStringLiteral("SORTITA"), Twips(3480, 120, 3375, 615), 18, true);
  for (auto [label, color] : {std::pair{label5, QColor(0, 192, 0)}, std::pair{label6, QColor(192, 0, 0)}}) {
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
  }
  grid3_ = MakeGridView(panel_, "grid3", resultModel_, Twips(240, 720, 6615, 6855));

  const std::tuple<const char*, const char*, int, int> captions[] = {
      {"Label7", "GIOCATE", 120, 1485}, {"Label9", "VINTE", 2160, 975}, {"Label12", "%", 4080, 300}};
  for (const auto& [name, text, left, width] : captions) {
    auto* caption = MakeLabel(panel_, name, QString::fromLatin1(text), Twips(left, 7680, width, 375), 13.5, true);
    SetTextColor(caption, QColor(255, 0, 0));
    caption->adjustSize();  // sized to its caption
  }
  label10_ = MakeLabel(panel_, "Label10", QString(), Twips(240, 8160, 1575, 615), 18);
  StyleCountLabel(label10_, QColor(0, 0, 255), Qt::AlignHCenter);
  label8_ = MakeLabel(panel_, "Label8", QStringLiteral("150"), Twips(1920, 8160, 1455, 615), 18);
  StyleCountLabel(label8_, QColor(0, 0, 255), Qt::AlignHCenter);
  label11_ = MakeLabel(panel_, "Label11", QString(), Twips(3480, 8160, 1575, 615), 18);
  StyleCountLabel(label11_, QColor(0, 128, 0), Qt::AlignLeft);
  auto* command3 = new QPushButton(QStringLiteral("ESCI"), panel_);
  command3->setObjectName(QStringLiteral("Command3"));
  command3->setFont(SansFont(13.5));
  command3->setGeometry(Twips(5160, 8160, 1695, 615));

  setTabOrder(command1_, combo3_);
  setTabOrder(combo3_, combo2_);
  setTabOrder(combo2_, grid2_);
  setTabOrder(grid2_, hscroll1_);
  setTabOrder(hscroll1_, hscroll2_);

  connect(hscroll1_, &QScrollBar::valueChanged, this, &ForecastWindow::OnRangeFrom);
  connect(hscroll2_, &QScrollBar::valueChanged, this, &ForecastWindow::OnRangeTo);
  connect(combo2_, qOverload<int>(&QComboBox::activated), this, &ForecastWindow::OnMethodPicked);
  connect(command1_, &QPushButton::clicked, this, &ForecastWindow::OnCheck);
  connect(command3, &QPushButton::clicked, this, &ForecastWindow::OnExit);
}

void ForecastWindow::Load() {
  ForecastGrids grids{work_, result_};
  workModel_->BeginChange();
  resultModel_->BeginChange();
  const ForecastWindowLoad load = BeginForecastWindowLoad(state_, grids);
  label1_->setText(Latin1(load.latestDate));
  label2_->setText(Latin1(load.latestDate));
  // More draws than the bars' first maximum: make room before placing them.
  if (load.barMaximum > hscroll1_->maximum()) {
    hscroll1_->setMaximum(load.barMaximum);
    hscroll2_->setMaximum(load.barMaximum);
  }
  // Placing a bar runs its change handler; a bar that does not move (it starts at 0)
  // gets its label all the same, so that it always shows the draw under the bar.
  for (auto [bar, position] : {std::pair{hscroll1_, load.fromPosition}, std::pair{hscroll2_, load.toPosition}}) {
    if (bar->value() == position) {
      bar == hscroll1_ ? OnRangeFrom(position) : OnRangeTo(position);
    } else {
      bar->setValue(position);
    }
  }
  hscroll1_->setMaximum(load.barMaximum);
  hscroll2_->setMaximum(load.barMaximum);
  FinishForecastWindowLoad(state_, grids);
  workModel_->EndChange();
  resultModel_->EndChange();
  SyncGridView(grid2_, work_);
  SyncGridView(grid3_, result_);
}

void ForecastWindow::OnRangeFrom(int position) { label1_->setText(Latin1(RangeFromChanged(state_, position))); }

void ForecastWindow::OnRangeTo(int position) { label2_->setText(Latin1(RangeToChanged(state_, position))); }

void ForecastWindow::OnMethodPicked(int) {
  grid2_->setFocus();
  command1_->setCursor(Qt::WaitCursor);
  workModel_->BeginChange();
  resultModel_->BeginChange();
  RunForecast(state_, ForecastGrids{work_, result_}, combo2_->currentText().toLatin1().toStdString(),
              combo3_->currentText().toLatin1().toStdString());
  workModel_->EndChange();
  resultModel_->EndChange();
  SyncGridView(grid2_, work_);
  SyncGridView(grid3_, result_);
  command1_->unsetCursor();
}

void ForecastWindow::OnCheck() {
  command1_->setCursor(Qt::WaitCursor);
  resultModel_->BeginChange();
  const CheckOutcome out = CheckForecasts(state_, ForecastGrids{work_, result_}, separators_);
  resultModel_->EndChange();
  SyncGridView(grid3_, result_);
  // Texts written with the user's separators are UTF-8, not archive text.
  label8_->setText(QString::fromStdString(out.won));
  label10_->setText(QString::fromStdString(out.played));
  label11_->setText(QString::fromStdString(out.percent));
  if (out.showPanel) MovePanel(kPanelLeftShown);
  command1_->unsetCursor();
}

void ForecastWindow::OnExit() { MovePanel(kPanelLeftAfterExit); }

void ForecastWindow::MovePanel(int leftTwips) { panel_->move(Px(leftTwips), panel_->y()); }

}  // namespace sortilux
