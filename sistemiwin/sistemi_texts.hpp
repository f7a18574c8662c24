// How the SISTEMI window writes its figures: the Italian way whatever the desktop's
// language, with thousands separators on every count and amount ("2.118.760 colonne",
// "1.234,50 €"), numbers of the board with two digits; and how it splits a typed list
// of numbers.
#pragma once

#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "stats/lotto_odds.hpp"

namespace sortilux::sistemitext {

inline const QLocale& Italian() {
  static const QLocale italian(QLocale::Italian, QLocale::Italy);
  return italian;
}

inline QString Euro(double value) { return Italian().toString(value, 'f', 2) + QStringLiteral(" €"); }
inline QString Whole(std::int64_t value) { return Italian().toString(static_cast<qlonglong>(value)); }
inline QString Two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A figure with its unit kept on one line in a text that wraps: "51,8&nbsp;%".
inline QString Unbroken(QString text) { return text.replace(QLatin1Char(' '), QChar(0xA0)); }

// A percentage with its decimals and its sign kept on one line: "45,71&nbsp;%".
inline QString Percent(double percent, int decimals) {
  return Unbroken(Italian().toString(percent, 'f', decimals) + QStringLiteral(" %"));
}

inline QString NumbersText(const std::vector<int>& numbers) {
  QStringList parts;
  for (const int n : numbers) parts << Two(n);
  return parts.join(QLatin1Char(' '));
}

// The parts of a list of numbers as the player types it: blanks, commas and semicolons
// separate them.
inline QStringList TypedParts(const QString& text) {
  static const QRegularExpression kSeparators(QStringLiteral("[\\s,;]+"));
  return text.split(kSeparators, Qt::SkipEmptyParts);
}

inline QString SorteText(int sorte) { return QString::fromLatin1(odds::SorteName(sorte).data()); }

}  // namespace sortilux::sistemitext
