// MAGIC: the same number at the same position on two wheels gives a forecast number
// and the other numbers of its figure.
#include <cmath>

#include "forecast/methods/forecast_engine.hpp"
#include "forecast/methods/number_text.hpp"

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
  const auto g = NumberText::Plain(G);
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
        const auto hSigned = NumberText::Signed(h);
        const auto hPlain = NumberText::Plain(h);
        WriteResultLine(state, work,
                        {{12, std::nullopt, g.view()}, {0, kBlue, date}, {1, kGreen, labelX}, {2, kGreen, hSigned.view()}});
        WriteResultLine(state, work, {{12, std::nullopt, g.view()}, {1, kGreen, labelY}, {2, kGreen, hSigned.view()}});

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
          const auto a1 = NumberText::Plain(figure[0]);
          const auto a2 = NumberText::Plain(figure[1]);
          const auto a3 = NumberText::Plain(figure[2]);
          WriteResultLine(state, work,
                          {{1, kGreen, labelY},
                           {2, kGreen, hPlain.view()},
                           {3, kGreen, a1.view()},
                           {4, kGreen, a2.view()},
                           {5, kGreen, a3.view()}});
        }
      }
    }
  }
}

}  // namespace sortilux
