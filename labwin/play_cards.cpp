/*
 * Builds and fills the parts shared by the giocata and metodo tabs. BuildPlayTab lays out a tab
 * from four builder callbacks and hands back its summary and warning labels through references.
 * BuildPlayCard, BuildFiguresCard and BuildResultsCard store their widgets' pointers in
 * PlayChoices, FigureLabels and ResultsTabs. ConnectPlayChoices wires those choices to a change
 * callback and ReadPlayChoices turns them into lab::PlaySettings, while ShowFigures and
 * ShowResults fill the figures and tabs from a lab::GiocataReport after each replay. The builders
 * must run before any of these, since they dereference the stored pointers.
 */
#include "labwin/play_cards.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

#include "lab/lab_texts.hpp"
#include "labwin/lab_plots.hpp"
#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"

namespace sortilux::labwin {

using water::Card;
using water::Label;

namespace {

// Button captions, indexed by the same wheel number w that BuildPlayCard passes to WheelName for
// the full name in the tooltip.
const char* const kShortNames[kWheelCount] = {"BA", "CA", "FI", "GE", "MI", "NA", "PA", "RM", "TO", "VE", "NZ"};

// A loss in red, a gain in green.
const QColor kLoss(192, 0, 0);
// Ink of the balance, return and verdict figures in ShowFigures.
const QColor kGain(0, 128, 0);

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Percent(double v) { return Q(lab::ItalianCents(v)) + QStringLiteral(" %"); }
QString Integer(std::int64_t v) { return Q(lab::ItalianInteger(v)); }

// Checkable, and marked with the "wheel" property for style sheet selectors.
QPushButton* WheelButton(QWidget* parent, const QString& text, const QString& name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setProperty("wheel", true);
  button->setCheckable(true);
  return button;
}

}  // namespace

// Two digits each, zero-padded and separated by spaces: {3, 45} gives "03 45", and an empty list
// gives an empty string.
QString NumbersText(const std::vector<int>& numbers) {
  QStringList parts;
  for (int n : numbers) parts << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  return parts.join(QLatin1Char(' '));
}

QString EuroText(double value) { return Q(lab::ItalianCents(value)) + QStringLiteral(" €"); }

// Calls the builders in the order choices, left, figures, results. The left and right columns
// share the width 2 to 3, and the results take the right column's spare height. summary and
// problem are out-parameters named from the suffix, so "Metodo" gives RiepilogoMetodo and
// AvvisoMetodo; the warning starts hidden.
QWidget* BuildPlayTab(const char* name, const char* suffix, const PlayTabParts& parts, QLabel*& summary,
                      QLabel*& problem) {
  auto* tab = new QWidget;
  tab->setObjectName(QString::fromLatin1(name));
  auto* box = new QVBoxLayout(tab);
  box->setContentsMargins(0, 10, 0, 0);
  box->setSpacing(10);
  box->addWidget(parts.choices(tab));

  auto* columns = new QHBoxLayout;
  columns->setSpacing(12);
  columns->addWidget(parts.left(tab), 2);
  auto* right = new QVBoxLayout;
  right->setSpacing(8);
  summary = Label(tab, {}, nullptr, (std::string("Riepilogo") + suffix).c_str());
  summary->setWordWrap(true);
  QFont summaryFont = summary->font();
  summaryFont.setBold(true);
  summary->setFont(summaryFont);
  problem = Label(tab, {}, "problem", (std::string("Avviso") + suffix).c_str());
  problem->setWordWrap(true);
  problem->hide();
  right->addWidget(summary);
  right->addWidget(problem);
  right->addWidget(parts.figures(tab));
  right->addWidget(parts.results(tab), 1);
  columns->addLayout(right, 3);
  box->addLayout(columns, 1);
  return tab;
}

// Range 1 to lab::kMaxColpi, shown with the Italian locale's group separators; the same limit is
// written into the tooltip.
QSpinBox* ColpiBox(QWidget* parent, const char* name, int value) {
  QSpinBox* spin = water::Spin(parent, name, 1, static_cast<int>(lab::kMaxColpi), value);
  spin->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
  spin->setGroupSeparatorShown(true);
  spin->setToolTip(QStringLiteral("Estrazioni giocate al massimo per ogni ciclo, da 1 a %1: il ciclo finisce alla "
                                  "vincita")
                       .arg(Integer(lab::kMaxColpi)));
  return spin;
}


// Fills out with the wheel buttons, TUTTE, the sorte combo, the colpi box and the draw range row,
// the pointers ConnectPlayChoices and ReadPlayChoices later use; drawCount goes to the range row.
QWidget* BuildPlayCard(QWidget* parent, int drawCount, int colpi, const PlayChoiceNames& names, PlayChoices& out) {
  QFrame* card = Card(parent, names.card);
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(14, 8, 14, 8);
  box->setSpacing(6);

  auto* wheels = new QHBoxLayout;
  wheels->setSpacing(4);
  wheels->addWidget(Label(card, QStringLiteral("Ruote"), "heading"));
  wheels->addSpacing(6);
  const QString suffix = QString::fromLatin1(names.wheelSuffix);
  for (int w = 0; w < kWheelCount; ++w) {
    const QString name = QString::fromLatin1(WheelName(w).data());
    QPushButton* button = WheelButton(card, QString::fromLatin1(kShortNames[w]), QStringLiteral("Ruota_") + name + suffix);
    button->setToolTip(name);
    out.wheels[static_cast<std::size_t>(w)] = button;
    wheels->addWidget(button);
  }
  // A new card starts with the first wheel chosen.
  out.wheels[0]->setChecked(true);
  wheels->addSpacing(8);
  out.tutte = WheelButton(card, QStringLiteral("TUTTE"), QStringLiteral("Ruota_TUTTE") + suffix);
  out.tutte->setToolTip(QStringLiteral("Le dieci ruote da BARI a VENEZIA con la posta divisa: 1 € a estrazione, "
                                       "un decimo della vincita su ogni ruota"));
  wheels->addWidget(out.tutte);

  out.sorte = new QComboBox(card);
  out.sorte->setObjectName(QString::fromLatin1(names.sorte));
  // Items for sortes 1 to 5 in order. ReadPlayChoices turns index i back into sorte i + 1, so this
  // order must not change.
  for (int j = 1; j <= 5; ++j) out.sorte->addItem(QString::fromLatin1(odds::SorteName(j).data()));
  out.colpi = ColpiBox(card, names.colpi, colpi);
  wheels->addSpacing(18);
  wheels->addWidget(Label(card, QStringLiteral("Sorte"), "heading"));
  wheels->addWidget(out.sorte);
  wheels->addSpacing(12);
  wheels->addWidget(Label(card, QStringLiteral("Colpi"), "heading"));
  wheels->addWidget(out.colpi);
  wheels->addStretch();
  box->addLayout(wheels);

  box->addLayout(water::DrawRangeRow(card, drawCount, names.range, out.range));
  return card;
}

// Every wheel toggle, TUTTE, sorte, colpi and range change calls changed. choices is captured by
// value, copying its pointers, so the lambda does not rely on the caller's struct. TUTTE greys out
// the single wheels but keeps their checks, which ReadPlayChoices still reads into the mask.
void ConnectPlayChoices(const PlayChoices& choices, QObject* context, const std::function<QString(int)>& dateText,
                        const std::function<void()>& changed) {
  for (QPushButton* button : choices.wheels) QObject::connect(button, &QPushButton::toggled, context, changed);
  QObject::connect(choices.tutte, &QPushButton::toggled, context, [choices, changed](bool tutte) {
    for (QPushButton* button : choices.wheels) button->setEnabled(!tutte);
    changed();
  });
  QObject::connect(choices.sorte, &QComboBox::currentIndexChanged, context, changed);
  QObject::connect(choices.colpi, &QSpinBox::valueChanged, context, changed);
  water::ConnectDrawRange(choices.range, context, dateText, changed);
}

// Wheel w sets bit w, so checking wheels 0 and 5 gives mask 33. The sorte is the combo index plus
// one. Without draws the range widgets are not read, and from and to keep their PlaySettings
// defaults.
lab::PlaySettings ReadPlayChoices(const PlayChoices& choices, bool haveDraws) {
  lab::PlaySettings g;
  g.allCityWheels = choices.tutte->isChecked();
  for (int w = 0; w < kWheelCount; ++w)
    if (choices.wheels[static_cast<std::size_t>(w)]->isChecked()) g.wheels |= static_cast<std::uint16_t>(1U << w);
  g.sorte = choices.sorte->currentIndex() + 1;
  g.colpi = choices.colpi->value();
  if (haveDraws) {
    g.from = choices.range.from->value();
    g.to = choices.range.to->value();
  }
  return g;
}

// Records each figure's value label in out and names it name plus suffix, so Saldo with "Metodo"
// becomes SaldoMetodo. Without withDelays the two delay members of out are not set here.
QWidget* BuildFiguresCard(QWidget* parent, const char* cardName, const char* nameSuffix, bool withDelays,
                          FigureLabels& out) {
  QFrame* card = Card(parent, cardName);
  auto* grid = new QGridLayout(card);
  grid->setContentsMargins(14, 8, 14, 10);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(1);
  // Three rows of four: the cycles, then chance and the verdict, then the money; the
  // delays in the last column of the first two. Each figure keeps the room of its whole
  // text (a label never elides).
  const auto figure = [&](int row, int column, const char* caption, const char* name, const QString& tip) {
    QLabel* title = Label(card, QString::fromUtf8(caption), "caption");
    title->setAlignment(Qt::AlignCenter);
    title->setToolTip(tip);
    const std::string fullName = std::string(name) + nameSuffix;
    QLabel* value = Label(card, QStringLiteral("–"), "figure", fullName.c_str());
    value->setAlignment(Qt::AlignCenter);
    value->setToolTip(tip);
    // Captions and values of a row in two grid rows, with a gap under them.
    grid->addWidget(title, row * 3, column);
    grid->addWidget(value, row * 3 + 1, column);
    // Each figure row takes three grid rows: row 2 puts captions in grid row 6, values in 7 and a
    // 9-pixel gap in 8.
    grid->setRowMinimumHeight(row * 3 + 2, 9);
    return value;
  };
  out.cycles = figure(0, 0, "CICLI", "Cicli", QStringLiteral("Cicli giocati, conclusi e in corso"));
  out.won = figure(0, 1, "VINTI", "Vinti", QStringLiteral("Cicli finiti con una vincita"));
  out.pending = figure(0, 2, "IN CORSO", "InCorso",
                       QStringLiteral("L'ultimo ciclo, se non ha vinto e non ha ancora giocato tutti i colpi"));
  out.winPercent = figure(1, 0, "% VINTI", "PercentualeVinti", QStringLiteral("Cicli vinti sui cicli conclusi"));
  out.chancePercent =
      figure(1, 1, "CASO %", "PercentualeCaso",
             QStringLiteral("Quanti cicli vincerebbero in media numeri qualsiasi, sulle stesse ruote e estrazioni"));
  out.verdict = figure(1, 2, "VERDETTO", "Verdetto",
                       QStringLiteral("Oltre due deviazioni standard dal caso: sopra o sotto; altrimenti in linea"));
  // The role property lets the style sheet pick out the verdict, and word wrap lets a long verdict
  // take two lines.
  out.verdict->setProperty("role", QStringLiteral("verdict"));
  out.verdict->setWordWrap(true);
  out.spent = figure(2, 0, "SPESA", "Spesa", QStringLiteral("1 € per ruota giocata a estrazione (TUTTE: 1 €)"));
  out.wonNet = figure(2, 1, "VINTO NETTO", "VintoNetto", QStringLiteral("Le vincite meno la ritenuta dell'8 %"));
  out.balance = figure(2, 2, "SALDO", "Saldo", QStringLiteral("Vinto netto meno spesa"));
  out.returnPercent = figure(2, 3, "RESA %", "Resa", QStringLiteral("Vinto netto su spesa"));
  if (withDelays) {
    out.currentDelay = figure(0, 3, "RITARDO ATTUALE", "RitardoAttuale",
                              QStringLiteral("Estrazioni giocate dall'ultima vincita"));
    out.maxDelay = figure(1, 3, "RITARDO MASSIMO", "RitardoMassimo",
                          QStringLiteral("La serie più lunga di estrazioni giocate senza vincita"));
  }
  // Equal stretch for all four columns, so every figure gets the same width whichever row it is
  // in.
  for (int column = 0; column < 4; ++column) grid->setColumnStretch(column, 1);
  return card;
}

// With no cycles every figure shows a dash. set skips a null label, so a card built without the
// delay figures goes through the same calls.
void ShowFigures(const FigureLabels& labels, const lab::GiocataReport& r) {
  const bool played = r.cycles > 0;
  const auto set = [played](QLabel* label, const QString& text) {
    if (label) label->setText(played ? text : QStringLiteral("–"));
  };
  set(labels.cycles, Integer(r.cycles));
  set(labels.won, Integer(r.won));
  set(labels.pending, Integer(r.pending));
  set(labels.winPercent, Percent(r.concludedWinPercent));
  set(labels.chancePercent, Percent(r.chancePercent));
  set(labels.verdict, Q(std::string(r.verdict)));
  set(labels.spent, EuroText(r.money.spent));
  set(labels.wonNet, EuroText(r.money.wonNet));
  set(labels.balance, EuroText(r.money.balance));
  set(labels.returnPercent, Percent(r.money.returnPercent));
  set(labels.currentDelay, Integer(r.currentDelay));
  set(labels.maxDelay, Integer(r.maxDelay));
  // The window's style sheet sets the ink of every label: a colour of its own goes in
  // the label's own sheet.
  const auto ink = [](QLabel* label, const QColor& colour) {
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  };
  // Balance and return are both coloured by the balance's sign: red below zero, green from zero
  // up. With no cycles both go back to the plain ink.
  const QColor sign = r.money.balance < 0 ? kLoss : kGain;
  ink(labels.balance, played ? sign : water::kInk);
  ink(labels.returnPercent, played ? sign : water::kInk);
  // Verdict above chance in green, below in red, anything else in blue.
  ink(labels.verdict, !played                           ? water::kInk
                      : r.verdict == lab::kVerdictAbove ? kGain
                      : r.verdict == lab::kVerdictBelow ? kLoss
                                                        : QColor(0, 0, 200));
  // The z tooltip is updated even with no cycles, unlike the texts.
  labels.verdict->setToolTip(QStringLiteral("z = %1: oltre 2 sopra il caso, sotto -2 sotto il caso")
                                 .arg(Q(lab::ItalianCents(r.z))));
}

// Tab 0 is the balance plot and tab 1 the given list; both titles stay empty until ShowResults.
QWidget* BuildResultsCard(QWidget* parent, const char* cardName, const char* tabsName, const char* balanceName,
                          QWidget* list, ResultsTabs& out) {
  QFrame* card = Card(parent, cardName);
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(8, 8, 8, 8);
  out.tabs = new QTabWidget(card);
  out.tabs->setObjectName(QString::fromLatin1(tabsName));
  out.tabs->setDocumentMode(true);
  out.balance = new BalancePlot;
  out.balance->setObjectName(QString::fromLatin1(balanceName));
  out.tabs->addTab(out.balance, {});
  out.tabs->addTab(list, {});
  box->addWidget(out.tabs, 1);
  return card;
}

// The plot gets the cycle list; tab 0's title adds the final balance only when a cycle was played.
void ShowResults(const ResultsTabs& results, const lab::GiocataReport& r, const QString& listTitle) {
  results.balance->SetCycles(r.cycleList);
  results.tabs->setTabText(0, r.cycles > 0
                                  ? QStringLiteral("Il saldo, ciclo dopo ciclo: %1").arg(EuroText(r.money.balance))
                                  : QStringLiteral("Il saldo, ciclo dopo ciclo"));
  results.tabs->setTabText(1, listTitle);
}

}  // namespace sortilux::labwin
