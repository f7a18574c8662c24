/*
 * Turns archive records and stored texts into the readable output. It names wheels by number or by
 * label, gives dates as ISO text, and renders a draw as a JSON object. WheelNumbers reads a
 * wheel's five numbers from fixed byte offsets of a record, and DrawJson writes null for a wheel
 * that fails that check. CellWholeNumber and PlainNumber read numbers back from the text of result
 * cells.
 */
#include "cli/readable.hpp"

#include <array>
#include <charconv>
#include <utility>

#include "archive/draw_texts.hpp"
#include "cli/json_writer.hpp"
#include "stats/statistics.hpp"

namespace sortilux::cli {

namespace {

// The five numbers of a wheel, or nothing when the wheel was not drawn.
std::optional<std::array<int, kNumbersPerWheel>> WheelNumbers(const DrawRecord& record, int wheel) {
  std::array<int, kNumbersPerWheel> numbers{};
  for (int j = 0; j < kNumbersPerWheel; ++j) {
    // Wheel 1's first number is at byte 9, with 10 bytes per wheel and 2 per number: wheel 3, j =
    // 4 gives 9 + 20 + 8 = 37.
    const std::size_t p = 9 + 10 * static_cast<std::size_t>(wheel - 1) + 2 * static_cast<std::size_t>(j);
    const char a = record.bytes[p];
    const char b = record.bytes[p + 1];
    // One non-digit byte makes the whole wheel not drawn.
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    numbers[j] = (a - '0') * 10 + (b - '0');
    // "00" and values above 90 also reject the wheel.
    if (numbers[j] < 1 || numbers[j] > 90) return std::nullopt;
  }
  return numbers;
}

}  // namespace

std::string_view WheelNameOfNumber(int wheel) {
  // Shifts 1-based numbers to WheelName's 0-based count; out of range gives an empty view.
  return wheel >= 1 && wheel <= kWheelCount ? sortilux::WheelName(wheel - 1) : std::string_view{};
}

std::string WheelNameOfLabel(std::string_view label) {
  // The labels TUTT and NZ are checked first, before any two-letter prefix match.
  if (label == "TUTT") return "TUTTE";
  if (label == "NZ") return "NAZIONALE";
  for (int w = 0; w < kWheelCount; ++w) {
    const std::string_view name = sortilux::WheelName(w);
    // Only two-letter labels match, by name prefix; the first wheel in order whose name starts
    // with the label wins.
    if (label.size() == 2 && name.substr(0, 2) == label) return std::string(name);
  }
  return std::string(label);
}

std::string ReadableDate(std::string_view date) {
  // A text that is not a date falls back to the stored text, trimmed.
  if (auto iso = IsoDate(date)) return std::move(*iso);
  return std::string(TrimBlanks(date));
}

std::string IsoDateJson(std::string_view date) {
  const auto iso = IsoDate(date);
  return iso ? JsonString(*iso, Encoding::Utf8) : "null";
}

std::string DrawJson(std::int64_t number, const DrawRecord& record, int indent) {
  JsonObject wheels;
  // Every wheel gets a key, with null when its numbers do not pass WheelNumbers.
  for (int w = 1; w <= kWheelCount; ++w) {
    std::string list = "null";
    if (const auto numbers = WheelNumbers(record, w)) {
      list = "[";
      for (int j = 0; j < kNumbersPerWheel; ++j) list += (j ? ", " : "") + std::to_string((*numbers)[j]);
      list += "]";
    }
    wheels.Add(WheelNameOfNumber(w), list);
  }
  return JsonObject()
      .Add("number", JsonNumber(static_cast<double>(number)))
      .Text("date", ReadableDate(DrawDate(record)), Encoding::Latin1)
      .Add("wheels", wheels.Render(indent + 2))
      .Render(indent);
}

std::optional<std::int64_t> CellWholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Rejects empty text, overflow and any trailing character: "12a", "5,6" and "1.0" all give
  // nothing; from_chars also refuses a leading "+".
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace sortilux::cli

namespace sortilux::cli {

double PlainNumber(std::string_view text) {
  text = TrimBlanks(text);
  // One trailing percent sign is dropped: "1.111111%" reads as 1.111111.
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  std::string digits(text);
  // A pattern of hundredths writes a whole part of 0 as nothing: ".00", "-.50".
  const std::size_t point = digits.find('.');
  // ".00" becomes "0.00" and "-.50" becomes "-0.50", since from_chars needs a digit before the
  // point.
  if (point == 0 || (point == 1 && digits[0] == '-')) digits.insert(point, "0");
  double v = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // Text that is not wholly a number, an empty cell included, reads as 0.
  return ec == std::errc() && end == digits.data() + digits.size() ? v : 0;
}

}  // namespace sortilux::cli
