#include "archive/numbers.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace sortilux {

namespace {

bool IsIgnored(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

double ReadNumber(std::string_view text) {
  // Keep only the characters that count, then take the longest numeric prefix.
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (!IsIgnored(c)) s.push_back(c);
  }
  std::size_t i = 0;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    num.push_back(s[i++]);
    ++digits;
  }
  if (i < s.size() && s[i] == '.') {
    num.push_back(s[i++]);
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      num.push_back(s[i++]);
      ++digits;
    }
  }
  if (digits == 0) return 0.0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
    std::size_t expDigits = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
      exp.push_back(s[j++]);
      ++expDigits;
    }
    if (expDigits > 0) num += exp;
  }
  return std::strtod(num.c_str(), nullptr);
}

std::int64_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
  return static_cast<std::int64_t>(r);
}

std::string FormatPattern(double value, std::string_view pattern, const Separators& sep) {
  if (!std::isfinite(value)) return {};
  // Split the pattern into its integer and decimal parts.
  const std::size_t dot = pattern.find('.');
  const std::string_view intPart = pattern.substr(0, dot);
  const std::string_view decPart = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
  const bool grouping = intPart.find(',') != std::string_view::npos;
  std::size_t minIntDigits = 0;
  for (char c : intPart) {
    if (c == '0') ++minIntDigits;
  }
  std::size_t maxDecimals = 0, minDecimals = 0;
  for (char c : decPart) {
    if (c == '#' || c == '0') ++maxDecimals;
    if (c == '0') minDecimals = maxDecimals;
  }

  // Exact decimal expansion of the double, then round half away from zero.
  const bool negative = std::signbit(value);
  const double mag = std::fabs(value);
  std::vector<char> buf(1400);
  std::snprintf(buf.data(), buf.size(), "%.1100f", mag);
  std::string exact(buf.data());
  const std::size_t point = exact.find('.');
  std::string intDigits = exact.substr(0, point);
  std::string decDigits = exact.substr(point + 1, maxDecimals);
  const bool roundUp = exact.size() > point + 1 + maxDecimals && exact[point + 1 + maxDecimals] >= '5';
  if (roundUp) {
    std::string all = intDigits + decDigits;
    int k = static_cast<int>(all.size()) - 1;
    while (k >= 0) {
      if (all[k] == '9') {
        all[k] = '0';
        --k;
      } else {
        ++all[k];
        break;
      }
    }
    if (k < 0) all.insert(all.begin(), '1');
    intDigits = all.substr(0, all.size() - maxDecimals);
    decDigits = all.substr(all.size() - maxDecimals);
  }
  // Integer digits without leading zeros, then padded to the "0" places.
  std::size_t firstNonZero = intDigits.find_first_not_of('0');
  intDigits = firstNonZero == std::string::npos ? std::string{} : intDigits.substr(firstNonZero);
  while (intDigits.size() < minIntDigits) intDigits.insert(intDigits.begin(), '0');
  // Decimal digits: drop trailing zeros beyond the "0" places.
  while (decDigits.size() > minDecimals && decDigits.back() == '0') decDigits.pop_back();

  std::string out;
  const bool isZero = intDigits.find_first_not_of('0') == std::string::npos &&
                      decDigits.find_first_not_of('0') == std::string::npos;
  if (negative && !isZero) out.push_back('-');
  if (grouping) {
    const std::size_t n = intDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0 && (n - i) % 3 == 0) out += sep.thousands;
      out.push_back(intDigits[i]);
    }
  } else {
    out += intDigits;
  }
  if (dot != std::string_view::npos) {
    out += sep.decimal;
    out += decDigits;
  }
  return out;
}

std::string PlainText(double value) {
  if (!std::isfinite(value)) return {};
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f", value);
    return b == std::string("-0") ? "0" : b;
  }
  char b[64];
  std::snprintf(b, sizeof b, "%.15g", value);
  return b;
}

std::string SignedText(double value) {
  std::string plain = PlainText(value);
  if (!plain.empty() && plain[0] == '-') return plain;
  return " " + plain;
}

}  // namespace sortilux
