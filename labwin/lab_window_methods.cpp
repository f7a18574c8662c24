// "Metodi a confronto": the family's choices, the run in the background with its
// progress, the sentence, the histogram of the p-values and the table of strategies.
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

#include "lab/formula_families.hpp"
#include "lab/lab_texts.hpp"
#include "labwin/family_runner.hpp"
#include "labwin/lab_models.hpp"
#include "labwin/lab_plots.hpp"
#include "labwin/lab_window.hpp"
#include "stats/statistics.hpp"
#include "widgets/sort_header.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

using namespace labwin;
using water::Card;
using water::Label;

namespace {

// Turns the lab's std::string texts into QString, reading them as UTF-8 as QString::fromStdString
// does.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The families in the order of lab::Family: the name the box shows, and what it plays.
struct FamilyChoice {
  const char* name;
  const char* tip;
};
// The index of each entry is cast straight to lab::Family (OnFamilyChosen, CurrentFamilyQuery), so
// the order here must match it. The counts in the tips follow from 50 positions: Somme 50 × 51 / 2
// = 1.275 (pairs with A = B allowed), Differenze 50 × 49 = 2.450, Costante 50 × 90 = 4.500; Spia
// 90 × 90 = 8.100.
constexpr FamilyChoice kFamilies[] = {
    {"Spia: X esce, si gioca Y",
     "Per ogni coppia X, Y: quando X esce sulla ruota, si gioca Y a estratto dall'estrazione dopo (8.100 metodi per "
     "ruota)"},
    {"Ritardatari: il più ritardato, il secondo...",
     "A ogni ciclo si gioca a estratto il numero col 1°, 2°, ... 10° ritardo della ruota (10 metodi per ruota)"},
    {"Frequenti: il più uscito nelle ultime 50, 100, 200",
     "A ogni ciclo si gioca a estratto il 1°, 2°, ... 10° numero più uscito nelle ultime 50, 100 o 200 estrazioni (30 "
     "metodi per ruota)"},
    {"Somme: A + B dell'estrazione prima",
     "Per ogni coppia di posizioni A, B da BA1 a VE5 (anche A = B): si gioca a estratto A + B fuori 90 dell'estrazione "
     "prima del ciclo (1.275 metodi per ruota)"},
    {"Differenze: A - B dell'estrazione prima",
     "Per ogni coppia ordinata di posizioni diverse A, B da BA1 a VE5: si gioca a estratto A - B fuori 90 "
     "dell'estrazione prima del ciclo (2.450 metodi per ruota)"},
    {"Costante: A + k dell'estrazione prima",
     "Per ogni posizione A da BA1 a VE5 e k da 0 a 89: si gioca a estratto A + k fuori 90 dell'estrazione prima del "
     "ciclo (4.500 metodi per ruota)"},
};

}  // namespace

QWidget* LabWindow::BuildMethodsTab() {
  // Made with no parent; addTab in the constructor gives it to the tab widget.
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("MetodiAConfronto"));
  auto* box = new QVBoxLayout(tab);
  box->setContentsMargins(0, 10, 0, 0);
  box->setSpacing(10);
  box->addWidget(BuildFamilyChoicesCard(tab));

  sentence_ = Label(tab, {}, nullptr, "Frase");
  sentence_->setWordWrap(true);
  QFont sentenceFont = sentence_->font();
  sentenceFont.setBold(true);
  // The sentence is the tab's main answer: bold and a quarter larger than the label's own font.
  sentenceFont.setPointSizeF(sentenceFont.pointSizeF() * 1.25);
  sentence_->setFont(sentenceFont);
  corrections_ = Label(tab, {}, "hint", "Correzioni");
  corrections_->setWordWrap(true);
  box->addWidget(sentence_);
  box->addWidget(corrections_);

  auto* middle = new QHBoxLayout;
  middle->setSpacing(12);
  // Half each, the table at least as wide as its columns.
  middle->addWidget(BuildHistogramCard(tab), 1);
  middle->addWidget(BuildStrategiesCard(tab), 1);
  box->addLayout(middle, 1);
  return tab;
}

QWidget* LabWindow::BuildFamilyChoicesCard(QWidget* parent) {
  QFrame* card = Card(parent, "SchedaFamiglia");
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(14, 10, 14, 10);
  box->setSpacing(8);

  auto* first = new QHBoxLayout;
  first->setSpacing(8);
  familyBox_ = new QComboBox(card);
  familyBox_->setObjectName(QStringLiteral("Famiglia"));
  for (const FamilyChoice& family : kFamilies) {
    familyBox_->addItem(QString::fromUtf8(family.name));
    // The tip goes to index count() - 1, the item just added.
    familyBox_->setItemData(familyBox_->count() - 1, QString::fromUtf8(family.tip), Qt::ToolTipRole);
  }
  familyWheelBox_ = new QComboBox(card);
  familyWheelBox_->setObjectName(QStringLiteral("RuotaMetodi"));
  // The loop runs to kAllCityWheels inclusive, so the last item sits at index kAllCityWheels, the
  // one that gets the "all together" tip below.
  for (int w = 0; w <= kAllCityWheels; ++w) familyWheelBox_->addItem(QString::fromLatin1(WheelName(w).data()));
  familyWheelBox_->setItemData(kAllCityWheels, QStringLiteral("I metodi di ciascuna ruota da BARI a VENEZIA, tutti "
                                                              "insieme"),
                               Qt::ToolTipRole);
  familyColpiBox_ = ColpiBox(card, "ColpiMetodi", static_cast<int>(lab::kDefaultFamilyColpi));
  first->addWidget(Label(card, QStringLiteral("Metodi"), "heading"));
  first->addWidget(familyBox_);
  first->addSpacing(12);
  first->addWidget(Label(card, QStringLiteral("Ruota"), "heading"));
  first->addWidget(familyWheelBox_);
  first->addSpacing(12);
  first->addWidget(Label(card, QStringLiteral("Colpi"), "heading"));
  first->addWidget(familyColpiBox_);
  first->addStretch();
  // The run: the two buttons in places of their own (Prova greyed while a run goes,
  // Annulla greyed while none does), its progress under them.
  runButton_ = new QPushButton(QStringLiteral("Prova"), card);
  runButton_->setObjectName(QStringLiteral("Prova"));
  runButton_->setToolTip(QStringLiteral("Mette alla prova la famiglia scelta, sull'intervallo scelto"));
  cancelButton_ = new QPushButton(QStringLiteral("Annulla"), card);
  cancelButton_->setObjectName(QStringLiteral("Annulla"));
  // Annulla starts greyed; RunFamily enables it and OnFamilyFinished greys it again.
  cancelButton_->setEnabled(false);
  first->addWidget(runButton_);
  first->addWidget(cancelButton_);
  box->addLayout(first);

  QHBoxLayout* second = water::DrawRangeRow(
      card, table_.Count(), {"DallaEstrazioneMetodi", "AllaEstrazioneMetodi", nullptr, nullptr, "TuttoArchivioMetodi"},
      familyRange_);
  progress_ = new QProgressBar(card);
  progress_->setObjectName(QStringLiteral("Avanzamento"));
  progress_->setRange(0, 100);
  progress_->setFixedWidth(150);
  progress_->setFormat(QStringLiteral("%p %"));
  // The bar keeps its room when hidden, so showing it for a run and hiding it after does not shift
  // the rest of the row.
  QSizePolicy keep = progress_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  progress_->setSizePolicy(keep);
  progress_->hide();
  second->addWidget(progress_);
  box->addLayout(second);
  return card;
}

QWidget* LabWindow::BuildHistogramCard(QWidget* parent) {
  QFrame* card = Card(parent, "SchedaIstogramma");
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(12, 10, 12, 10);
  QLabel* heading = Label(
      card, QStringLiteral("Se nessun metodo funzionasse, le colonne starebbero intorno alla linea"), "heading");
  heading->setWordWrap(true);
  box->addWidget(heading);
  histogram_ = new PValueHistogram(card);
  histogram_->setObjectName(QStringLiteral("Istogramma"));
  box->addWidget(histogram_, 1);
  histogramHint_ = Label(card, {}, "hint", "SpiegazioneIstogramma");
  histogramHint_->setWordWrap(true);
  box->addWidget(histogramHint_);
  return card;
}

QWidget* LabWindow::BuildStrategiesCard(QWidget* parent) {
  QFrame* card = Card(parent, "SchedaMetodi");
  auto* box = new QVBoxLayout(card);
  box->setContentsMargins(12, 10, 12, 10);
  box->addWidget(Label(card, QStringLiteral("I metodi, dal p-value più basso"), "heading"));
  strategiesModel_ = new StrategiesModel(this);
  auto* header = new SortArrowHeader(Qt::Horizontal);
  header->setSectionsClickable(true);  // a click sorts (ConnectMethods)
  strategiesView_ = water::QuietTable(card, "Metodi", strategiesModel_, header);
  box->addWidget(strategiesView_, 1);
  auto* legend = Label(card,
                       QStringLiteral("In giallo i metodi sotto 0,05 da soli; in verde quelli che battono il caso anche "
                                      "dopo la correzione. Clic sulle intestazioni per ordinare."),
                       "hint");
  legend->setWordWrap(true);
  box->addWidget(legend);
  return card;
}

void LabWindow::ConnectMethods() {
  const auto run = [this] { RunFamily(); };
  // A family change goes through OnFamilyChosen, which sets wheel and colpi with their signals
  // blocked and then runs once; the other choices run straight away.
  connect(familyBox_, &QComboBox::currentIndexChanged, this, [this] { OnFamilyChosen(); });
  connect(familyWheelBox_, &QComboBox::currentIndexChanged, this, run);
  connect(familyColpiBox_, &QSpinBox::valueChanged, this, run);
  water::ConnectDrawRange(
      familyRange_, this, [this](int draw) { return DateText(draw); }, run);
  connect(runButton_, &QPushButton::clicked, this, run);
  connect(cancelButton_, &QPushButton::clicked, this, [this] { CancelFamily(); });
  connect(runner_, &FamilyRunner::progressed, this, [this](int done, int total) { OnFamilyProgress(done, total); });
  connect(runner_, &FamilyRunner::finished, this,
          [this](std::shared_ptr<const lab::FamilyResult> result) { OnFamilyFinished(std::move(result)); });
  // A click sorts by the column, ascending; a second click on it, descending.
  connect(strategiesView_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    // Traced: with sortColumn_ = -1, a click on column 3 gives ascending; a second click on 3
    // finds the same column and ascending true, so it gives descending; a third click gives
    // ascending again; a click on another column always starts ascending.
    sortAscending_ = column != sortColumn_ || !sortAscending_;
    sortColumn_ = column;
    const Qt::SortOrder order = sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder;
    QHeaderView* header = strategiesView_->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
    strategiesModel_->sort(column, order);
  });
}

void LabWindow::OnFamilyChosen() {
  // Each family starts from its own colpi; the formulas read the city wheels only, so
  // NAZIONALE is not theirs. One run for the whole change.
  const auto family = static_cast<lab::Family>(familyBox_->currentIndex());
  const bool formulas = lab::IsFormulaFamily(family);
  auto* wheels = qobject_cast<QStandardItemModel*>(familyWheelBox_->model());
  // qobject_cast gives null if the combo's model is not a QStandardItemModel; then NAZIONALE is
  // simply left as it is.
  if (QStandardItem* nazionale = wheels ? wheels->item(kNazionale) : nullptr) nazionale->setEnabled(!formulas);
  // The blockers last to the end of the function, so the wheel and colpi changes below start no
  // run of their own and only the RunFamily at the end runs.
  const QSignalBlocker quietWheel(familyWheelBox_);
  const QSignalBlocker quietColpi(familyColpiBox_);
  // A formula family on NAZIONALE is moved to the first wheel, since that item is now greyed.
  if (formulas && familyWheelBox_->currentIndex() == kNazionale) familyWheelBox_->setCurrentIndex(0);
  familyColpiBox_->setValue(static_cast<int>(lab::DefaultFamilyColpi(family)));
  RunFamily();
}

lab::FamilyQuery LabWindow::CurrentFamilyQuery() const {
  lab::FamilyQuery query;
  query.family = static_cast<lab::Family>(familyBox_->currentIndex());
  query.wheel = familyWheelBox_->currentIndex();
  query.colpi = familyColpiBox_->value();
  // With no draws, from and to are left at the query's own values, because the range boxes then
  // have nothing to give.
  if (table_.Count() > 0) {
    query.from = familyRange_.from->value();
    query.to = familyRange_.to->value();
  }
  return query;
}

void LabWindow::RunFamily() {
  // Without a readable, non-empty archive, the sentence says why and nothing is started; the
  // buttons and the progress bar are not touched.
  if (!archiveRead_ || table_.Count() == 0) {
    sentence_->setText(archiveRead_ ? QStringLiteral("L'archivio non ha estrazioni.")
                                    : QStringLiteral("Impossibile leggere l'archivio delle estrazioni."));
    return;
  }
  const lab::FamilyQuery query = CurrentFamilyQuery();
  const int methods = lab::StrategyCount(query.family, query.wheel);
  sentence_->setText(QStringLiteral("Prova di %1 metodi in corso…").arg(Q(lab::ItalianInteger(methods))));
  corrections_->clear();
  // What the last run showed goes: nothing stands for the run going.
  strategiesModel_->SetResult(nullptr);
  histogram_->Clear(QStringLiteral("Prova in corso…"));
  // For example, 8.100 methods give "Con migliaia di metodi", while 10 give "Con 10 metodi".
  const QString many = methods >= 1000 ? QStringLiteral("Con migliaia di metodi")
                                       : QStringLiteral("Con %1 metodi").arg(Q(lab::ItalianInteger(methods)));
  histogramHint_->setText(QStringLiteral("Il p-value di un metodo è la probabilità che il caso da solo vinca almeno "
                                         "altrettanti cicli. %1, una colonna rossa alta quanto la linea è proprio "
                                         "ciò che il caso produce.")
                              .arg(many));
  // The bar restarts from 0, and the buttons swap: Prova is greyed while the run goes and Annulla
  // can be pressed.
  progress_->setValue(0);
  progress_->show();
  runButton_->setEnabled(false);
  cancelButton_->setEnabled(true);
  runner_->Start(table_, query);
}

void LabWindow::CancelFamily() {
  // With no run going it does nothing. Annulla is greyed at once; Prova comes back only when the
  // runner's finished signal reaches OnFamilyFinished.
  if (!runner_->Running()) return;
  cancelButton_->setEnabled(false);
  runner_->Cancel();
}

bool LabWindow::FamilyRunning() const { return runner_->Running(); }

const lab::FamilyResult* LabWindow::FamilyResultShown() const { return familyResult_.get(); }

void LabWindow::OnFamilyProgress(int done, int total) {
  // The whole is reached before the corrections and the sorting: 100 % waits for the end.
  progress_->setValue(std::min(99, total > 0 ? static_cast<int>(std::int64_t{done} * 100 / total) : 0));
}

// Called for both a cancelled and a completed run. The result is kept in familyResult_ and shared
// with the model, so the rows the table shows stay alive as long as either holds them.
void LabWindow::OnFamilyFinished(std::shared_ptr<const lab::FamilyResult> result) {
  progress_->hide();
  runButton_->setEnabled(true);
  cancelButton_->setEnabled(false);
  familyResult_ = std::move(result);
  const lab::FamilyResult& r = *familyResult_;
  // A new result comes in the family's order: the sort arrow goes, and with sortColumn_ = -1 the
  // next click on any column sorts ascending.
  strategiesView_->horizontalHeader()->setSortIndicatorShown(false);
  sortColumn_ = -1;
  strategiesModel_->SetResult(familyResult_);
  FitColumns(strategiesView_, strategiesModel_->ColumnTexts(), r.family == lab::Family::Spia ? 2 : 0);
  std::vector<double> tested;
  tested.reserve(r.rows.size());
  // Only strategies with at least one concluded cycle go into the histogram; the rest are left out
  // of its counts.
  for (const lab::StrategyRow& row : r.rows)
    if (row.concluded > 0) tested.push_back(row.pValue);
  histogram_->SetPValues(tested);
  // A cancelled run still fills the table and the histogram with the rows it has, but gives no
  // sentence of results and no corrections.
  if (r.cancelled) {
    sentence_->setText(QStringLiteral("Prova annullata."));
    corrections_->clear();
  } else {
    sentence_->setText(Q(lab::FamilySentence(r)));
    // chancePerCycle is a fraction, given here times 100 as a percent: for example 0,05 is shown
    // as 5.
    corrections_->setText(
        QStringLiteral("Ogni ciclo di %1 colpi vince per caso con probabilità %2 %. Correzione di Holm (1979): %3 "
                       "metodi sotto 0,05; di Benjamini-Hochberg (1995): %4. Un metodo che nel passato \"funziona\" "
                       "è atteso: su tanti, qualcuno batte il caso per fortuna.")
            .arg(Q(lab::ItalianInteger(r.colpi)), Q(lab::ItalianCents(100 * r.chancePerCycle)),
                 Q(lab::ItalianInteger(r.holmSurvivors)), Q(lab::ItalianInteger(r.bhSurvivors))));
  }
  // Emitted only after the buttons, the table, the histogram and the texts show the run that
  // ended.
  emit familyFinished();
}

}  // namespace sortilux
