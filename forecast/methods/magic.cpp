// MAGIC: the same number at the same position on two wheels gives a forecast number
// and the other numbers of its figure.
#include <cmath>

#include "archive/numbers.hpp"
#include "forecast/methods/forecast_engine.hpp"

namespace sortilux {

double FigureOf(double h) {
  const double tens = std::floor(h / 10);
  const double units = h - 10 * tens;
  double f = tens + units;
  if (f > 9) f -= 9;
  return f;
}

void MagicStep(ProgramState& state, FlexGrid& work, double G, const DrawRecord& record) {
  const auto& numbers = state.DrawNumbers;
  const auto g = PlainText(G);
  std::string date;
  for (int X = 1; X <= 9; ++X) {
    for (int k = 1; k <= 5; ++k) {
      for (int Y = X + 1; Y <= 10; ++Y) {
        const double q = numbers[X][k];
        if (numbers[Y][k] != q) continue;
        if (date.empty()) date = DrawDate(record);

        double h = std::floor(q * q / 90);
        if (q < 11) h = 90 - q;
        const std::string labelX = WheelLabel(state, X);
        const std::string labelY = WheelLabel(state, Y);
        const auto hSigned = SignedText(h);
        const auto hPlain = PlainText(h);
        WriteResultLine(state, work,
                        {{12, std::nullopt, g}, {0, kBlue, date}, {1, kGreen, labelX}, {2, kGreen, hSigned}});
        WriteResultLine(state, work, {{12, std::nullopt, g}, {1, kGreen, labelY}, {2, kGreen, hSigned}});

        double a = FigureOf(h);
        for (int i = 1; i <= 3; ++i) {
          double figure[3];
          for (int j = 0; j < 3; ++j) {
            if (a > 90) a -= 90;
            if (a == 0) a = 90;
            if (a == h) a += 9;
            figure[j] = a;
            a += 9;
          }
          const auto a1 = PlainText(figure[0]);
          const auto a2 = PlainText(figure[1]);
          const auto a3 = PlainText(figure[2]);
          WriteResultLine(
              state, work,
              {{1, kGreen, labelY}, {2, kGreen, hPlain}, {3, kGreen, a1}, {4, kGreen, a2}, {5, kGreen, a3}});
        }
      }
    }
  }
}

}  // namespace sortilux
