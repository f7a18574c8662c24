// MAGIC: the same number at the same position on two wheels gives a forecast number
// and the other numbers of its figure.
#include <cmath>

#include "archive/numbers.hpp"
#include "forecast/methods/forecast_engine.hpp"

namespace sortilux {

// The digit sum is folded once by 9, so 47 gives 4 + 7 = 11 and then 2.
double FigureOf(double h) {
  const double tens = std::floor(h / 10);
  const double units = h - 10 * tens;
  double f = tens + units;
  if (f > 9) f -= 9;
  return f;
}

void MagicStep(ProgramState& state, FlexGrid& work, double G, const DrawRecord& record) {
  const auto& numbers = state.DrawNumbers;
  // Each pair of wheels X < Y among 1..10 is compared position by position, and every match writes
  // five lines.
  for (int X = 1; X <= 9; ++X) {
    for (int k = 1; k <= 5; ++k) {
      for (int Y = X + 1; Y <= 10; ++Y) {
        const double q = numbers[X][k];
        if (numbers[Y][k] != q) continue;

        // For q = 30 this gives 900 / 90 = 10; numbers below 11 take 90 - q instead, so 5 gives
        // 85.
        double h = std::floor(q * q / 90);
        if (q < 11) h = 90 - q;
        WriteLine(state, work, G, record,
                  {.startsGroup = true, .drawInWork = true, .label = X, .firstSigned = true, .count = 1, .numbers = {h}});
        WriteLine(state, work, G, record, {.drawInWork = true, .label = Y, .firstSigned = true, .count = 1, .numbers = {h}});

        double a = FigureOf(h);
        // The value a is not reset between the three lines, so they carry on one run of steps of 9
        // that skips h. For h = 10 this gives 1, 19, 28, then 37, 46, 55, then 64, 73, 82.
        for (int i = 1; i <= 3; ++i) {
          LineParts line{.label = Y, .count = 4, .numbers = {h}};
          for (int j = 1; j <= 3; ++j) {
            if (a > 90) a -= 90;
            if (a == 0) a = 90;
            if (a == h) a += 9;
            line.numbers[static_cast<std::size_t>(j)] = a;
            a += 9;
          }
          WriteLine(state, work, G, record, line);
        }
      }
    }
  }
}

}  // namespace sortilux
