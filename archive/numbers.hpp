// Reading numbers from text and writing numbers as text, the way every window of
// the program does it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sortilux {

// Lenient reading: blanks, tabs and line feeds anywhere are ignored; the longest
// leading part that forms a number is taken ("." is the only decimal point, an
// optional sign and exponent are accepted); anything else reads as 0. Never fails.
double ReadNumber(std::string_view text);

// Nearest whole number, halves to the even neighbour (3.5 -> 4, 2.5 -> 2).
// Values outside the range of int64 are clamped.
std::int64_t RoundHalfEven(double value);

// The user's regional separators, passed in as plain characters.
struct Separators {
  std::string thousands = ".";
  std::string decimal = ",";
};

// Italian separators (a full stop for thousands, a comma for decimals).
inline Separators ItalianSeparators() { return {}; }

// Renders value with a format pattern of "#" and "0" digit places, "," for thousands
// grouping and "." for the decimal point ("00", "###.##", "###,###,###.00",
// "###,###,###,###,###"). "#" shows no leading zero, so an integer part of 0 shows
// nothing before the decimal separator and a pattern without decimals shows 0 as an
// empty text. Decimal "#" places drop trailing zeros, "0" places keep them; a pattern
// with a "." always shows the decimal separator. Halves of the exact binary value
// round away from zero (3.125 with "###.##" gives 3,13). Non-finite values give "".
std::string FormatPattern(double value, std::string_view pattern, const Separators& sep);

// Signed text: the digits of a whole number preceded by one blank in the place of
// the sign ("-" for a negative number), as in " 27".
std::string SignedText(double value);
// Plain text: the digits alone ("27"); a fraction is kept as digits after ".".
std::string PlainText(double value);

}  // namespace sortilux
