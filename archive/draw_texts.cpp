/*
 * Builds the wheel-board texts for one draw and converts stored date texts. Each wheel label is
 * its five numbers written with the "00" pattern, every number preceded by the given blanks.
 * SpacedDate and IsoDate both trim the text first, and SpacedDate spaces out only a text that
 * IsoDate accepts as a real date.
 */
#include "archive/draw_texts.hpp"

#include <chrono>
#include <cstdio>

#include "archive/numbers.hpp"

namespace sortilux {

std::array<std::string, kWheelCount> WheelLabelTexts(const NumbersTable& numbers, int blanks) {
  const Separators none{};  // "00" has no separators
  std::array<std::string, kWheelCount> labels;
  for (int w = 1; w <= kWheelCount; ++w) {
    std::string& label = labels[w - 1];
    for (int j = 1; j <= kNumbersPerWheel; ++j) {
      // The blanks come before every number, the first included: with 4 blanks, wheel numbers 7
      // and 12 begin "    07    12".
      label.append(static_cast<std::size_t>(blanks), ' ');
      label += FormatPattern(numbers[w][j], "00", none);
    }
  }
  return labels;
}

std::string DateCaption(std::string_view date) { return " ESTRAZIONE DEL  " + std::string(date); }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string SpacedDate(std::string_view date) {
  date = TrimBlanks(date);
  // Only valid dates are split: " 07gen1939 " becomes "07 gen 1939", while "abc" comes back
  // unchanged.
  if (!IsoDate(date)) return std::string(date);
  return std::string(date.substr(0, 2)) + ' ' + std::string(date.substr(2, 3)) + ' ' + std::string(date.substr(5));
}

std::optional<std::string> IsoDate(std::string_view date) {
  date = TrimBlanks(date);
  if (date.size() != 9) return std::nullopt;
  const auto digits = [&](std::size_t from, std::size_t count) {
    int v = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (date[i] < '0' || date[i] > '9') return -1;
      v = v * 10 + (date[i] - '0');
    }
    return v;
  };
  const int day = digits(0, 2);
  const int year = digits(5, 4);
  int month = 0;
  for (int m = 0; m < 12; ++m)
    if (date.substr(2, 3) == kMonthTexts[m]) month = m + 1;
  if (day < 0 || year < 0 || month == 0) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  // ok() rejects days that do not exist, such as "31apr1939", "29feb1939" or day 00.
  if (!ymd.ok()) return std::nullopt;
  char text[32];
  // The year has only four digits, so the text is always 10 characters and fits the buffer.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return std::string(text);
}

}  // namespace sortilux
