/*
 * Formats figures the Italian way and reads typed numbers. ItalianInteger and ItalianCents pass a
 * pattern and ItalianSeparators to FormatPattern, and ItalianAbout and FamilySentence build on
 * those two. ItalianPValue builds its text with std::to_chars and swaps the point for a comma.
 * ParseTypedNumbers splits the text on separators and stops at the first bad or repeated token.
 */
#include "lab/lab_texts.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "archive/numbers.hpp"

namespace sortilux::lab {

namespace {

// '-' counts as a separator, so a minus sign never reaches from_chars: "-5" is read as the number
// 5.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '-' || c == '.' || c == '/'; }

}  // namespace

std::string ItalianInteger(std::int64_t value) {
  return FormatPattern(static_cast<double>(value), "#,##0", ItalianSeparators());
}

std::string ItalianCents(double value) {
  // NaN and infinities are shown as "0,00" rather than passed to FormatPattern.
  if (!std::isfinite(value)) return "0,00";
  return FormatPattern(value, "#,##0.00", ItalianSeparators());
}

std::string ItalianAbout(double value) {
  // Magnitudes from 10 up are rounded to a whole number, e.g. 404.6 gives "405".
  if (std::abs(value) >= 10) return ItalianInteger(std::llround(value));
  std::string text = ItalianCents(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == ',') text.pop_back();
  return text;
}

std::string ItalianPValue(double p) {
  // The negated test also catches NaN and negative values, which are all shown as "0".
  if (!(p > 0)) return "0";
  std::array<char, 64> buffer{};
  if (p >= 0.0001) {
    // Four fixed decimals, e.g. 0.04123 gives "0,0412".
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), p, std::chars_format::fixed, 4).ptr;
    std::string out(buffer.data(), end);
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
  }
  // m.m·10^e with two significant digits.
  const auto end =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), p, std::chars_format::scientific, 1).ptr;
  const std::string text(buffer.data(), end);  // "9.6e-05"
  const std::size_t e = text.find('e');
  std::string out = text.substr(0, e);
  std::replace(out.begin(), out.end(), '.', ',');
  out += "·10";
  static constexpr std::string_view kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  int exponent = 0;
  // The exponent may carry a '+' that std::from_chars for int does not accept, so it is skipped.
  // "9.6e-05" gives the exponent -5, which is written as "⁻" then "⁵" after "9,6·10".
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  if (exponent < 0) out += "⁻";
  for (char digit : std::to_string(std::abs(exponent))) out += kSuperscripts[digit - '0'];
  return out;
}

TypedNumbers ParseTypedNumbers(std::string_view text) {
  TypedNumbers result;
  // Indexed by the number itself, so 91 entries reach index 90.
  std::array<bool, 91> seen{};
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsSeparator(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::string_view token = text.substr(i, end - i);
    int n = 0;
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), n);
    // The whole token must parse: "7a" fails because ptr stops before the 'a', and anything
    // outside 1..90 fails too. The error result carries no numbers.
    if (ec != std::errc() || ptr != token.data() + token.size() || n < 1 || n > 90) {
      return {{}, "\"" + std::string(token) + "\" non è un numero da 1 a 90."};
    }
    if (seen[static_cast<std::size_t>(n)]) return {{}, "Il numero " + std::to_string(n) + " è ripetuto."};
    seen[static_cast<std::size_t>(n)] = true;
    result.numbers.push_back(n);
    i = end;
  }
  // The numbers come out ascending whatever order they were typed in.
  std::sort(result.numbers.begin(), result.numbers.end());
  return result;
}

std::string FamilySentence(const FamilyResult& result) {
  if (result.tested == 0) return "Nessun metodo ha un ciclo concluso nell'intervallo scelto.";
  // Exactly one significant method takes the singular wording; zero or several take the plural.
  const bool one = result.rawSignificant == 1;
  const std::string expected = ItalianAbout(result.expectedFalseAt5);
  return ItalianInteger(result.rawSignificant) + (one ? " metodo su " : " metodi su ") +
         ItalianInteger(result.tested) + (one ? " sembra" : " sembrano") + " battere il caso al 5 %: il caso ne dà circa " +
         expected + ". Dopo la correzione per i confronti multipli: " + ItalianInteger(result.holmSurvivors) + ".";
}

}  // namespace sortilux::lab
