// The sistema condizionato in the SISTEMI window: its build (the integral filtered as
// it is generated, then the outcome table, the coverage and the chance, on the build's
// thread), its figures, and what its filters give up, said in one sentence per sorte.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "sistemiwin/filter_panel.hpp"
#include "sistemiwin/sistemi_texts.hpp"
#include "sistemiwin/sistemi_window.hpp"
#include "stats/lotto_odds.hpp"

namespace sortilux {

using namespace sistemitext;

namespace {

// A share as the player reads it: "sempre", "mai", or the percentage cut (never
// rounded up to 100) to two decimals with its article: "nel 62,22 %", "nell'87,30 %".
QString ShareText(const sistemi::CoverageRow& row, bool withArticle) {
  if (row.covered == row.ways) return QStringLiteral("sempre");
  if (row.covered == 0) return QStringLiteral("mai");
  const double percent = std::floor(row.Share() * 10000) / 100;
  const int whole = static_cast<int>(percent);
  // Otto, undici, ottanta and uno start with a vowel.
  const bool vowel = whole == 1 || whole == 8 || whole == 11 || (whole >= 80 && whole <= 89);
  const QString figure = Percent(percent, 2);
  if (!withArticle) return figure;
  return (vowel ? QStringLiteral("nell'") : QStringLiteral("nel ")) + figure;
}

// "Ambo: se escono 3 dei tuoi numeri, vinci almeno un ambo nell'87,30 % dei casi
// (l'integrale: sempre); con 2: 30,00 %, con 4: sempre. Su una ruota, per
// estrazione: …": the m named first is the one whose lost cases cost the most chance
// per draw (the share given up times the chance that exactly m come out); the others
// follow.
QString SorteSentence(int n, const std::vector<sistemi::CoverageRow>& rows, const sistemi::ChanceRow& chance) {
  const QString sorte = SorteText(chance.sorte);
  const QString head = QStringLiteral("<b>%1</b>: ").arg(sorte.left(1).toUpper() + sorte.mid(1));
  const QString odds = QStringLiteral(" Su una ruota, per estrazione: %1 (l'integrale: %2).")
                           .arg(Percent(chance.chance * 100, 4), Percent(chance.integralChance * 100, 4));
  const auto lost = [n](const sistemi::CoverageRow& r) { return odds::ChanceOfExactly(n, r.m) * (1 - r.Share()); };
  const auto worst = std::max_element(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return lost(a) < lost(b); });
  if (worst == rows.end() || worst->covered == worst->ways) {
    return head + QStringLiteral("vinci sempre come l'integrale, qualunque combinazione dei tuoi numeri esca.") + odds;
  }
  const QString article = chance.sorte >= 4 ? QStringLiteral("una") : QStringLiteral("un");
  QString text = head +
                 (worst->m == 1 ? QStringLiteral("se esce 1 dei tuoi numeri")
                                : QStringLiteral("se escono %1 dei tuoi numeri").arg(worst->m)) +
                 QStringLiteral(", vinci almeno %1 %2 %3 dei casi (l'integrale: sempre)")
                     .arg(article, sorte.toLower(), ShareText(*worst, true));
  QStringList others;
  for (const sistemi::CoverageRow& r : rows) {
    if (&r != &*worst) others << QStringLiteral("con %1: %2").arg(r.m).arg(ShareText(r, false));
  }
  if (!others.isEmpty()) text += QStringLiteral("; ") + others.join(QStringLiteral(", "));
  return text + QLatin1Char('.') + odds;
}

}  // namespace

bool SistemiWindow::Filtered() const { return filteredButton_->isChecked(); }

void SistemiWindow::BuildFiltered() {
  std::string error;
  std::vector<sistemi::ColumnFilter> filters = filterPanel_->Filters(&error);
  if (!error.empty()) {
    status_->setText(QStringLiteral("Non si può costruire: ") + QString::fromStdString(error) + QLatin1Char('.'));
    return;
  }
  progress_->setRange(0, 0);
  status_->setText(QStringLiteral("Filtro dell'integrale, esiti e copertura…"));
  RunBuild([this, numbers = chosen_, k = sizeBox_->value(), filters = std::move(filters)](Built& result) {
    sistemi::Sistema s = sistemi::FilteredSistema(numbers, k, filters, &cancel_);
    if (s.cancelled) {
      result.error = QStringLiteral("Costruzione annullata.");
      return;
    }
    if (s.columns.empty()) {
      // Never an empty system: the player widens the filters.
      result.error = QStringLiteral("Nessuna colonna delle %1 dell'integrale passa i filtri: allargali.")
                         .arg(Whole(static_cast<std::int64_t>(s.integralColumns)));
      return;
    }
    // "Annulla" is heard between the steps too (each takes up to a few seconds).
    result.outcomes = sistemi::ComputeOutcomes(s);
    if (!cancel_) result.coverage = sistemi::ComputeCoverage(s.numbers, s.size, s.columns);
    if (cancel_) {
      result.error = QStringLiteral("Costruzione annullata.");
      return;
    }
    result.chance = sistemi::ComputeChance(static_cast<int>(s.numbers.size()), s.size, result.coverage);
    result.sistema = std::move(s);
  });
}

void SistemiWindow::ShowCoverage() {
  const bool shown = sistema_ && sistema_->filtered && !chance_.empty();
  coverageLabel_->setVisible(shown);
  if (!shown) {
    coverageLabel_->clear();
    return;
  }
  const int n = static_cast<int>(sistema_->numbers.size());
  QStringList sentences;
  for (const sistemi::ChanceRow& chance : chance_) {
    std::vector<sistemi::CoverageRow> rows;
    std::copy_if(coverage_.begin(), coverage_.end(), std::back_inserter(rows),
                 [&](const sistemi::CoverageRow& r) { return r.sorte == chance.sorte; });
    sentences << SorteSentence(n, rows, chance);
  }
  coverageLabel_->setText(sentences.join(QStringLiteral("<br>")));
}

QString SistemiWindow::FilteredFigures() const {
  const sistemi::Sistema& s = *sistema_;
  const double share = s.integralColumns ? 100.0 * static_cast<double>(s.columns.size()) / static_cast<double>(s.integralColumns) : 0;
  return QStringLiteral("<b>%1</b> colonne di %2 numeri (%3 delle %4 dell'integrale): quelle che passano i filtri<br>"
                        "Costo per estrazione su una ruota: <b>%5</b> (1 € a colonna) · nessuna garanzia: "
                        "ciò che i filtri tolgono è nella scheda Esiti")
      .arg(Whole(static_cast<std::int64_t>(s.columns.size())))
      .arg(s.size)
      .arg(Italian().toString(share, 'f', 1) + QStringLiteral("&nbsp;%"),
           Whole(static_cast<std::int64_t>(s.integralColumns)), Unbroken(Euro(static_cast<double>(s.columns.size()))));
}

}  // namespace sortilux
