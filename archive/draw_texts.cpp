#include "archive/draw_texts.hpp"

#include "archive/numbers.hpp"

namespace sortilux {

std::array<std::string, kWheelCount> WheelLabelTexts(const NumbersTable& numbers, int blanks) {
  const Separators none{};  // "00" has no separators
  std::array<std::string, kWheelCount> labels;
  for (int w = 1; w <= kWheelCount; ++w) {
    std::string& label = labels[w - 1];
    for (int j = 1; j <= kNumbersPerWheel; ++j) {
      label.append(static_cast<std::size_t>(blanks), ' ');
      label += FormatPattern(numbers[w][j], "00", none);
    }
  }
  return labels;
}

std::string DateCaption(std::string_view date) { return " ESTRAZIONE DEL  " + std::string(date); }

}  // namespace sortilux
