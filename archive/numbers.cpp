#include "archive/numbers.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace sortilux {

namespace {

bool IsIgnored(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The exact decimal expansion of a finite value with `decimals` places, "." as the
// point whatever the C library's locale says.
std::string FixedDigits(double value, int decimals) {
  std::vector<char> buf(static_cast<std::size_t>(decimals) + 400);
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
  return std::string(buf.data(), result.ptr);
}

// Splits the magnitude mag, rounded half away from zero to `decimals` decimal places
// (looking at its exact binary value, so 2.675 stays below the half), into integer
// and decimal digits (decimal digits exactly `decimals` long).
void ExactRoundedDigits(double mag, std::size_t decimals, std::string& intDigits, std::string& decDigits) {
  if (decimals <= 18) {
    // mag = m * 2^e exactly, with m a 53-bit integer.
    int e = 0;
    const double fraction = std::frexp(mag, &e);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    e -= 53;
    if (e >= 0) {  // a whole number: exact digits, no decimals to round
      intDigits = FixedDigits(mag, 0);
      decDigits.assign(decimals, '0');
      return;
    }
    unsigned __int128 pow10 = 1;
    for (std::size_t i = 0; i < decimals; ++i) pow10 *= 10;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(m) * pow10;  // below 2^113
    const int shift = -e;
    unsigned __int128 q = 0;
    if (shift < 128) {
      q = scaled >> shift;
      const unsigned __int128 rest = scaled - (q << shift);
      const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
      if (rest >= half) ++q;
    }
    std::string digits;
    do {
      digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(q % 10)));
      q /= 10;
    } while (q != 0);
    if (digits.size() < decimals + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
    intDigits = digits.substr(0, digits.size() - decimals);
    decDigits = digits.substr(digits.size() - decimals);
    return;
  }
  // More decimals than 128 bits hold: the full exact expansion, then the rounding by
  // hand.
  const std::string exact = FixedDigits(mag, 1100);
  const std::size_t point = exact.find('.');
  intDigits = exact.substr(0, point);
  decDigits = exact.substr(point + 1, decimals);
  const bool roundUp = exact.size() > point + 1 + decimals && exact[point + 1 + decimals] >= '5';
  if (!roundUp) return;
  std::string all = intDigits + decDigits;
  int k = static_cast<int>(all.size()) - 1;
  while (k >= 0 && all[k] == '9') all[k--] = '0';
  if (k < 0) {
    all.insert(all.begin(), '1');
  } else {
    ++all[k];
  }
  intDigits = all.substr(0, all.size() - decimals);
  decDigits = all.substr(all.size() - decimals);
}
// The value of an unsigned decimal text ("12.5e-3", digits on at least one side of
// the point), rounded to the nearest double. "." is the point whatever the C
// library's locale says. Too large gives infinity, too small gives 0.
double DecimalValue(const std::string& num) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(num.data(), num.data() + num.size(), value, std::chars_format::general);
  if (error != std::errc::result_out_of_range) return value;
  // Out of range: the side is the one of the decimal exponent of the first
  // significant digit.
  const std::size_t firstDigit = num.find_first_of("123456789");
  const std::size_t expAt = num.find_first_of("eE");
  const std::size_t mantissaEnd = expAt == std::string::npos ? num.size() : expAt;
  if (firstDigit == std::string::npos || firstDigit >= mantissaEnd) return 0.0;
  std::size_t point = num.find('.');
  if (point == std::string::npos || point > mantissaEnd) point = mantissaEnd;
  // Position of the first significant digit: 0 for the units, 1 for the tens, -1
  // for the tenths.
  const long long place =
      firstDigit < point ? static_cast<long long>(point - firstDigit) - 1 : -static_cast<long long>(firstDigit - point);
  long long exponent = 0;
  if (expAt != std::string::npos) {
    std::size_t j = expAt + 1;
    const bool negativeExp = j < num.size() && num[j] == '-';
    if (j < num.size() && (num[j] == '+' || num[j] == '-')) ++j;
    for (; j < num.size() && exponent < 1'000'000'000; ++j) exponent = exponent * 10 + (num[j] - '0');
    if (negativeExp) exponent = -exponent;
  }
  return place + exponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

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
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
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
  return negative ? -DecimalValue(num) : DecimalValue(num);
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

  // Digits of the exact binary value, rounded half away from zero at maxDecimals.
  const bool negative = std::signbit(value);
  std::string intDigits, decDigits;
  ExactRoundedDigits(std::fabs(value), maxDecimals, intDigits, decDigits);
  // Integer digits without leading zeros, then padded to the "0" places.
  std::size_t firstNonZero = intDigits.find_first_not_of('0');
  intDigits = firstNonZero == std::string::npos ? std::string{} : intDigits.substr(firstNonZero);
  while (intDigits.size() < minIntDigits) intDigits.insert(intDigits.begin(), '0');
  // Decimal digits: drop trailing zeros beyond the "0" places.
  while (decDigits.size() > minDecimals && decDigits.back() == '0') decDigits.pop_back();

  std::string out;
  const bool isZero =
      intDigits.find_first_not_of('0') == std::string::npos && decDigits.find_first_not_of('0') == std::string::npos;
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
    // Whole numbers (every number a forecast writes): integer digits, no allocation
    // for short texts.
    char b[24];
    const auto end = std::to_chars(b, b + sizeof b, static_cast<std::int64_t>(value)).ptr;
    return std::string(b, end);
  }
  char b[64];
  const auto end = std::to_chars(b, b + sizeof b, value, std::chars_format::general, 15).ptr;
  return std::string(b, end);
}

std::string SignedText(double value) {
  std::string plain = PlainText(value);
  if (!plain.empty() && plain[0] == '-') return plain;
  plain.insert(plain.begin(), ' ');
  return plain;
}

}  // namespace sortilux
