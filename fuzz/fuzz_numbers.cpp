// Lenient number reading and pattern formatting over arbitrary text and values.
// Input: "pattern|text" when it holds a '|', otherwise text alone; the first eight
// bytes also serve as a double.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "archive/numbers.hpp"

using namespace sortilux;

namespace {

constexpr std::string_view kPatterns[] = {"00", "###.##", "###,###,###.00", "###,###,###,###,###"};

void FormatAll(double v) {
  const Separators italian = ItalianSeparators();
  for (std::string_view p : kPatterns) {
    const std::string s = FormatPattern(v, p, italian);
    if (!std::isfinite(v) && !s.empty()) std::abort();
  }
  // With "." as the decimal point and no grouping the text reads back as the value
  // rounded to two places.
  const Separators plain{"", "."};
  if (std::isfinite(v) && std::fabs(v) < 1e12) {
    const double back = ReadNumber(FormatPattern(v, "###.##", plain));
    if (std::fabs(back - v) > 0.005 + std::fabs(v) * 1e-15) std::abort();
    const std::string two = FormatPattern(std::round(std::fabs(v)), "00", italian);
    if (std::fabs(v) < 99.5 && two.size() != 2) std::abort();
  }
  (void)RoundHalfEven(v);
  (void)PlainText(v);
  (void)SignedText(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t bar = input.find('|');
  const std::string_view text = bar == std::string_view::npos ? input : input.substr(bar + 1);

  const double read = ReadNumber(text);
  FormatAll(read);
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    FormatAll(raw);
  }
  if (bar != std::string_view::npos && bar <= 64) {
    (void)FormatPattern(read, input.substr(0, bar), ItalianSeparators());
  }
  return 0;
}
