// The cards "La mia giocata" and "Il mio metodo" share: the choices of the play (the
// wheels, TUTTE, the sorte, the colpi and the range of draws), the figures of the
// check card (cycles, chance, verdict, money and, for the giocata, the delays) and the
// results on two tabs. Each tab builds its own copy, with names of its own.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "lab/giocata.hpp"
#include "stats/draw_table.hpp"
#include "widgets/water_look.hpp"

class QComboBox;
class QLabel;
class QObject;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace sortilux::labwin {

class BalancePlot;

// The choices of the play, built by BuildPlayCard.
struct PlayChoices {
  std::array<QPushButton*, kWheelCount> wheels{};
  QPushButton* tutte = nullptr;
  QComboBox* sorte = nullptr;
  QSpinBox* colpi = nullptr;
  water::DrawRange range;
};

// The names of a copy's controls: the card; the wheel buttons are "Ruota_" + the
// wheel's name (or TUTTE) + wheelSuffix.
struct PlayChoiceNames {
  const char* card;
  const char* wheelSuffix;
  const char* sorte;
  const char* colpi;
  water::DrawRangeNames range;
};

// The card of the choices across the top of a tab: BARI chosen, estratto, `colpi` colpi,
// the whole archive of `drawCount` draws.
QWidget* BuildPlayCard(QWidget* parent, int drawCount, int colpi, const PlayChoiceNames& names, PlayChoices& out);
// Calls changed whenever a choice changes (TUTTE greys the wheels first); dateText is a
// draw's date as the window writes it.
void ConnectPlayChoices(const PlayChoices& choices, QObject* context, const std::function<QString(int)>& dateText,
                        const std::function<void()>& changed);
// The choices read (from and to only when the archive has draws).
lab::PlaySettings ReadPlayChoices(const PlayChoices& choices, bool haveDraws);

// A tab of a play, named `name`: the card of the choices across the top; under it the
// left card (two fifths) and, on the right, the summary (named "Riepilogo" + suffix),
// the problem under it ("Avviso" + suffix, hidden), the figures card and the results.
// Each part is built by its function, given the tab as parent.
struct PlayTabParts {
  std::function<QWidget*(QWidget*)> choices;
  std::function<QWidget*(QWidget*)> left;
  std::function<QWidget*(QWidget*)> figures;
  std::function<QWidget*(QWidget*)> results;
};
QWidget* BuildPlayTab(const char* name, const char* suffix, const PlayTabParts& parts, QLabel*& summary,
                      QLabel*& problem);

// The colpi of a giocata or of a family: 1..lab::kMaxColpi, with thousands.
QSpinBox* ColpiBox(QWidget* parent, const char* name, int value);

// The figures of the check card, built by BuildFiguresCard; the delays only with
// withDelays.
struct FigureLabels {
  QLabel* cycles = nullptr;
  QLabel* won = nullptr;
  QLabel* pending = nullptr;
  QLabel* winPercent = nullptr;
  QLabel* chancePercent = nullptr;
  QLabel* verdict = nullptr;
  QLabel* spent = nullptr;
  QLabel* wonNet = nullptr;
  QLabel* balance = nullptr;
  QLabel* returnPercent = nullptr;
  QLabel* currentDelay = nullptr;
  QLabel* maxDelay = nullptr;
};

// nameSuffix follows every figure's name ("Cicli", "CicliMetodo").
QWidget* BuildFiguresCard(QWidget* parent, const char* cardName, const char* nameSuffix, bool withDelays,
                          FigureLabels& out);
// The report's figures, their colours (the balance and return by their sign, the
// verdict by its side), or "–" everywhere when it played no cycle.
void ShowFigures(const FigureLabels& labels, const lab::GiocataReport& report);

// The results of a play on two tabs: the running balance, then a list (the wins, the
// casi).
struct ResultsTabs {
  QTabWidget* tabs = nullptr;
  BalancePlot* balance = nullptr;
};
// The card of the results, named cardName, its tabs tabsName and its plot balanceName;
// `list` goes on the second tab.
QWidget* BuildResultsCard(QWidget* parent, const char* cardName, const char* tabsName, const char* balanceName,
                          QWidget* list, ResultsTabs& out);
// The report's running balance, with its final figure in the first tab's title; the
// second tab titled listTitle.
void ShowResults(const ResultsTabs& results, const lab::GiocataReport& report, const QString& listTitle);

// Texts as the laboratory writes them.
QString NumbersText(const std::vector<int>& numbers);  // "07 21 45"
QString EuroText(double value);                        // "1.234,50 €"

}  // namespace sortilux::labwin
