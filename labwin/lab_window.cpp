#include "labwin/lab_window.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "labwin/family_runner.hpp"
#include "labwin/lab_look.hpp"
#include "widgets/ui_helpers.hpp"

namespace sortilux {

using namespace labwin;

LabWindow::LabWindow(ProgramState& state, Services& services, QWidget* parent)
    : QWidget(parent), state_(state), background_(QStringLiteral(":/lab/water.png")) {
  setObjectName(QStringLiteral("LABORATORIO"));
  setWindowTitle(QStringLiteral("Laboratorio - la propria giocata e i metodi messi alla prova"));
  if (auto loaded = DrawTable::Load(state_.ArchiveFile())) {
    table_ = std::move(*loaded);
    archiveRead_ = true;
  }
  runner_ = new FamilyRunner(this);

  setStyleSheet(QString::fromLatin1(kStyle));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(18, 8, 18, 16);
  root->setSpacing(8);
  root->addLayout(BuildTitleRow());
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("Schede"));
  tabs_->setDocumentMode(true);
  tabs_->addTab(BuildGiocataTab(), QStringLiteral("La mia giocata"));
  tabs_->addTab(BuildMethodsTab(), QStringLiteral("Metodi a confronto"));
  root->addWidget(tabs_, 1);
  setMinimumSize(1120, 780);
  resize(1240, 880);

  ConnectGiocata();
  ConnectMethods();
  RefreshOfferedNumbers();
  Replay();
  RunFamily();
}

LabWindow::~LabWindow() {
  // The run reads table_: it must end before the table goes.
  runner_->Stop();
}

QLayout* LabWindow::BuildTitleRow() {
  auto* titleRow = new QHBoxLayout;
  auto* title = Label(this, QStringLiteral("Laboratorio"), nullptr, "Titolo");
  title->setFont(TitleFont());
  ui::SetTextColor(title, kInk);
  titleRow->addWidget(title);
  auto* subtitle = Label(this, QStringLiteral("la propria giocata e i metodi, messi alla prova contro il caso"));
  QFont subtitleFont = subtitle->font();
  subtitleFont.setPointSizeF(subtitleFont.pointSizeF() * 1.15);
  subtitleFont.setItalic(true);
  subtitle->setFont(subtitleFont);
  titleRow->addSpacing(14);
  titleRow->addWidget(subtitle, 0, Qt::AlignBottom);
  titleRow->addStretch();
  return titleRow;
}

QString LabWindow::DateText(int draw) const {
  if (draw < 1 || draw > table_.Count()) return {};
  const QString raw = ui::Latin1(table_.Date(draw)).trimmed();
  // "07gen1939" reads better as "07 gen 1939".
  if (raw.size() == 9 && raw[0].isDigit() && raw[1].isDigit() && raw[2].isLetter() && raw[5].isDigit()) {
    return raw.left(2) + QLatin1Char(' ') + raw.mid(2, 3) + QLatin1Char(' ') + raw.mid(5);
  }
  return raw;
}

void LabWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (background_.isNull()) {
    painter.fillRect(rect(), QColor(150, 200, 230));
  } else {
    painter.drawTiledPixmap(rect(), background_);
  }
}

void LabWindow::showEvent(QShowEvent* event) {
  RefreshOfferedNumbers();
  QWidget::showEvent(event);
}

void LabWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshOfferedNumbers();
  QWidget::changeEvent(event);
}

}  // namespace sortilux
