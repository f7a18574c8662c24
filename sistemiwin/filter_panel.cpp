/*
 * Collects the filters of a condizionato from check boxes, spin boxes and a gruppo edit box, turns
 * the ones turned on into texts such as "somma=100-350", reads them into ColumnFilters for the
 * column size, and shows how many integral columns pass. Every widget change goes through
 * OnChanged, which recounts and emits filtersChanged only when the texts differ from shown_.
 * Recount counts small integrals at once and larger ones on a QThread with a shared cancel flag; a
 * change while a count runs sets that flag and recountPending_, and the thread's end starts the
 * count again. The destructor stops and waits for any thread still running.
 */
#include "sistemiwin/filter_panel.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

#include "sistemi/combinations.hpp"
#include "sistemi/sistema.hpp"
#include "sistemiwin/sistemi_texts.hpp"
#include "widgets/water_look.hpp"

namespace sortilux {

using namespace sistemitext;

namespace {

// Up to this many columns in the integral the count is worked out at once (a few
// milliseconds); above, on a thread.
constexpr std::uint64_t kCountedAtOnce = 100'000;

// The sum of ten numbers is at most 81 + ... + 90.
constexpr int kMaxSum = 855;

// Each value is both a grid row and an index into ranges_ and kNames, so the add calls below must
// come in this order; gruppo's range goes one row lower, on kGruppo + 1.
enum Row { kSomma, kPari, kBassi, kConsecutivi, kDecina, kCadenza, kGruppo };
const char* const kNames[] = {"somma", "pari", "bassi", "consecutivi", "decina", "cadenza", "gruppo"};

}  // namespace

FilterPanel::FilterPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Filtri"));
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(10, 10, 10, 10);
  box->setSpacing(8);
  box->addWidget(water::Label(this, QStringLiteral("Tieni solo le colonne dell'integrale che passano i filtri scelti:")));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  box->addLayout(grid);
  // Builds the Range and lays out one grid row: check box, then "da" low "a" high for a range, or
  // "al massimo" spanning columns 1..3 before the single high box, then the unit label in column
  // 5.
  const auto add = [&](int row, const QString& label, const char* name, int low, int high, const QString& unit) {
    ranges_.push_back(MakeRange(label, name, low, high));
    QGridLayout* g = grid;
    // Taken after push_back, so the reference stays valid only until the next call of add.
    const Range& r = ranges_.back();
    g->addWidget(r.on, row, 0);
    if (r.low) {
      g->addWidget(water::Label(this, QStringLiteral("da")), row, 1, Qt::AlignRight);
      g->addWidget(r.low, row, 2);
      g->addWidget(water::Label(this, QStringLiteral("a")), row, 3, Qt::AlignRight);
    } else {
      g->addWidget(water::Label(this, QStringLiteral("al massimo")), row, 1, 1, 3, Qt::AlignRight);
    }
    g->addWidget(r.high, row, 4);
    g->addWidget(water::Label(this, unit), row, 5);
  };
  add(kSomma, QStringLiteral("Somma"), "Somma", 100, 350, QStringLiteral("la somma dei numeri della colonna"));
  add(kPari, QStringLiteral("Pari"), "Pari", 2, 3, QStringLiteral("numeri pari"));
  add(kBassi, QStringLiteral("Bassi"), "Bassi", 2, 3, QStringLiteral("numeri da 1 a 45"));
  add(kConsecutivi, QStringLiteral("Consecutivi"), "Consecutivi", 0, 1, QStringLiteral("coppie n, n+1 (1 2 3: due)"));
  // A low of -1 makes decina and cadenza maxima: one spin box, no lower bound.
  add(kDecina, QStringLiteral("Decina"), "Decina", -1, 2, QStringLiteral("numeri di una decina"));
  add(kCadenza, QStringLiteral("Cadenza"), "Cadenza", -1, 2, QStringLiteral("numeri con la stessa cifra finale"));
  // The gruppo on two lines: its numbers, then its range.
  add(kGruppo + 1, QStringLiteral("Gruppo"), "Gruppo", 1, 2, QStringLiteral("dei numeri del gruppo"));
  groupEdit_ = new QLineEdit(this);
  groupEdit_->setObjectName(QStringLiteral("GruppoNumeri"));
  groupEdit_->setPlaceholderText(QStringLiteral("i numeri del gruppo: 5 17 33 …"));
  // The gruppo check box is moved up from row kGruppo + 1 to kGruppo, so the edit box sits beside
  // it and the range's spin boxes stay on the row below.
  auto* groupCheck = ranges_.back().on;
  grid->removeWidget(groupCheck);
  grid->addWidget(groupCheck, kGruppo, 0);
  grid->addWidget(groupEdit_, kGruppo, 1, 1, 5);
  // Only column 5, the unit labels, takes the spare width.
  grid->setColumnStretch(5, 1);

  count_ = water::Label(this, {}, nullptr, "ColonneTenute");
  count_->setWordWrap(true);
  count_->setTextFormat(Qt::RichText);
  box->addWidget(count_);
  auto* note = water::Label(this, QStringLiteral("Un filtro fa risparmiare colonne ma non aggiunge vincite: rinuncia "
                                                 "ai casi che la scheda Esiti mostra, e ogni euro giocato rende in "
                                                 "media quanto nell'integrale, né più né meno."));
  note->setObjectName(QStringLiteral("NotaFiltri"));
  note->setWordWrap(true);
  QFont italic = note->font();
  italic.setItalic(true);
  note->setFont(italic);
  box->addWidget(note);
  box->addStretch();

  // Low is null for a maximum, hence the check before connecting.
  for (const Range& r : ranges_) {
    connect(r.on, &QCheckBox::toggled, this, [this] { OnChanged(); });
    for (QSpinBox* spin : {r.low, r.high}) {
      if (spin) connect(spin, &QSpinBox::valueChanged, this, [this] { OnChanged(); });
    }
  }
  connect(groupEdit_, &QLineEdit::textChanged, this, [this] { OnChanged(); });
}

// Sets the running count's cancel flag and waits for its thread before deleting it, so the thread
// never runs on after the panel is gone.
FilterPanel::~FilterPanel() {
  if (counter_) {
    cancel_->store(true);
    counter_->wait();
    delete counter_;
  }
}

// A check box with the filter's name, and its spin boxes: A and B of a range, or the
// maximum alone (low < 0).
FilterPanel::Range FilterPanel::MakeRange(const QString& label, const char* name, int low, int high) {
  Range r;
  r.on = new QCheckBox(label, this);
  r.on->setObjectName(QStringLiteral("Filtro") + QString::fromLatin1(name));
  // Somma boxes reach kMaxSum; the others start at 10 and SetColumns narrows them to k.
  const int top = QString::fromLatin1(name) == QLatin1String("Somma") ? kMaxSum : 10;
  if (low >= 0) {
    // Object names take the filter's name plus Da, A or Massimo, e.g. "SommaDa", "DecinaMassimo".
    r.low = water::Spin(this, (std::string(name) + "Da").c_str(), 0, top, low);
    r.high = water::Spin(this, (std::string(name) + "A").c_str(), 0, top, high);
  } else {
    r.high = water::Spin(this, (std::string(name) + "Massimo").c_str(), 0, top, high);
  }
  return r;
}

void FilterPanel::SetColumns(const std::vector<int>& numbers, int k) {
  // The same numbers and size cause no recount.
  if (numbers == numbers_ && k == k_) return;
  numbers_ = numbers;
  k_ = k;
  // The counts of a column go from 0 to k (the sum is left alone).
  for (std::size_t i = kPari; i < ranges_.size(); ++i) {
    for (QSpinBox* spin : {ranges_[i].low, ranges_[i].high}) {
      if (spin) spin->setMaximum(std::max(k, 1));
    }
  }
  Recount();
}

// One text per filter turned on, in ranges_ order: "name=low-high" for a range, "name=high" for a
// maximum, and for gruppo the typed parts joined by commas before a colon, e.g.
// "gruppo=5,17,33:1-2".
std::vector<std::string> FilterPanel::Texts() const {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < ranges_.size(); ++i) {
    const Range& r = ranges_[i];
    if (!r.on->isChecked()) continue;
    std::string text = std::string(kNames[i]) + "=";
    if (i == kGruppo) {
      text += TypedParts(groupEdit_->text()).join(QLatin1Char(',')).toStdString() + ":";
    }
    if (r.low) text += std::to_string(r.low->value()) + "-";
    texts.push_back(text + std::to_string(r.high->value()));
  }
  return texts;
}

// Each text is read for k_; the first FilterError empties the whole list and hands back its
// message.
std::vector<sistemi::ColumnFilter> FilterPanel::Filters(std::string* error) const {
  std::vector<sistemi::ColumnFilter> filters;
  try {
    for (const std::string& text : Texts()) filters.push_back(sistemi::ReadFilter(text, k_));
  } catch (const sistemi::FilterError& e) {
    if (error) *error = e.what();
    return {};
  }
  return filters;
}

void FilterPanel::OnChanged() {
  const std::vector<std::string> texts = Texts();
  if (texts == shown_) return;  // a filter turned off changed its values
  Recount();
  emit filtersChanged();
}

// shown_ is set before anything else, so changes made while a count runs are compared against the
// latest request.
void FilterPanel::Recount() {
  shown_ = Texts();
  if (counter_) {  // the count under way is stopped; its end starts the new one
    cancel_->store(true);
    recountPending_ = true;
    return;
  }
  std::string error;
  const std::vector<sistemi::ColumnFilter> filters = Filters(&error);
  const int n = static_cast<int>(numbers_.size());
  // C(n, k) when 1 <= k <= n, else 0; e.g. 10 numbers in columns of 5 give 252, counted at once.
  const std::uint64_t integral = k_ >= 1 && k_ <= n ? sistemi::Binomials()(n, k_) : 0;
  QString text;
  if (integral == 0) {
    // The hint asks for at least 2 numbers even when k is 0 or 1.
    text = QStringLiteral("Scegli almeno %1 numeri: qui appare quante colonne passano i filtri.").arg(std::max(k_, 2));
  } else if (integral > sistemi::kMaxIntegralColumns) {
    text = QStringLiteral("L'integrale avrebbe %1 colonne, oltre 1.000.000: scegli meno numeri o colonne più corte.")
               .arg(Whole(static_cast<std::int64_t>(integral)));
  } else if (!error.empty()) {
    text = QStringLiteral("Da correggere: ") + QString::fromStdString(error) + QLatin1Char('.');
  } else if (integral <= kCountedAtOnce) {
    ShowCount(sistemi::FilterIntegral(numbers_, k_, filters, true));
    return;
  }
  if (!text.isEmpty()) {
    // The label is rich text, so plain messages are escaped, including error texts that might hold
    // markup.
    count_->setText(text.toHtmlEscaped());
    emit countShown();
    return;
  }
  count_->setText(QStringLiteral("Conto delle colonne che passano i filtri…"));
  // Each thread gets its own flag, so the flag set on an earlier, stopped thread never reaches the
  // new one.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  auto result = std::make_shared<sistemi::FilteredIntegral>();
  // The thread works on copies of the numbers, size and filters, not on the panel's members that
  // may change meanwhile; the result is shared with the finished handler.
  counter_ = QThread::create([numbers = numbers_, k = k_, filters, cancel = cancel_, result] {
    *result = sistemi::FilterIntegral(numbers, k, filters, true, cancel.get());
  });
  // Runs in the panel's thread; a result of a stopped count is dropped and Recount starts afresh
  // from the current texts, otherwise the count is shown.
  connect(counter_, &QThread::finished, this, [this, result] {
    counter_->deleteLater();
    counter_ = nullptr;
    if (recountPending_) {
      recountPending_ = false;
      Recount();
    } else {
      ShowCount(*result);
    }
  });
  counter_->start();
}

void FilterPanel::ShowCount(const sistemi::FilteredIntegral& counted) {
  // Percent of the integral kept, e.g. 63 of 252 gives 25; 0 when the integral is 0.
  const double share = counted.integral ? 100.0 * static_cast<double>(counted.kept) / static_cast<double>(counted.integral) : 0;
  if (counted.kept == 0) {
    count_->setText(QStringLiteral("<b>Nessuna colonna</b> delle %1 dell'integrale passa i filtri: allargali.")
                        .arg(Whole(static_cast<std::int64_t>(counted.integral))));
  } else {
    count_->setText(QStringLiteral("Colonne tenute: <b>%1</b> delle %2 dell'integrale (%3)")
                        .arg(Whole(static_cast<std::int64_t>(counted.kept)),
                             Whole(static_cast<std::int64_t>(counted.integral)),
                             Percent(share, 2)));
  }
  emit countShown();
}

}  // namespace sortilux
