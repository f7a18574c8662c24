// VERTIBILI: a base number from the triangle of differences of one wheel's five
// numbers, its reversed-digit partner and a third number 45 away.
#include <cmath>

#include "archive/numbers.hpp"
#include "forecast/methods/forecast_engine.hpp"

namespace sortilux {

const std::array<std::string, 13>& WheelNameTexts() {
  static const std::array<std::string, 13> names = {
      "",          "BARI     ", "CAGLIARI ", "FIRENZE  ", "GENOVA   ", "MILANO   ", "NAPOLI   ",
      "PALERMO  ", "ROMA     ", "TORINO   ", "VENEZIA  ", "NAZIONALE", "TUTT",
  };
  return names;
}

void FillWheelNames(ProgramState& state) {
  const auto& names = WheelNameTexts();
  for (int i = 1; i <= 12; ++i) state.WheelNames[i] = names[i];
}

std::string WheelLabel(const ProgramState& state, int wheel) {
  if (wheel == 11) return "NZ";
  if (wheel < 0 || wheel > 12) return {};
  return state.WheelNames[wheel].substr(0, 2);
}

double VertibilePartner(double base) {
  double t = std::floor(base / 10);
  double u = std::fabs(10 * t - base);
  if (u == 9) {
    u = t;
  } else if (u == t) {
    t = 9;
  }
  double p = 10 * u + t;
  if (base == 9) p = 90;
  if (base == 0) p = 9;
  return p;
}

double PickWheel(const ProgramState& state, std::string_view wheelText) {
  const std::string_view head = wheelText.substr(0, 3);
  int noted = -1;
  for (int i = 0; i <= 11; ++i) {
    const std::string_view name = state.WheelNames[i];
    if (name.substr(0, 3) == head) noted = i;
  }
  if (noted < 0) return state.SelectedWheel + 1;
  return noted;
}

void VertibiliStep(ProgramState& state, FlexGrid& work, double G, const DrawRecord& record) {
  // 12 stands for all wheels; the method then works on NAZIONALE. Anything above it
  // (a run over no draw cannot bring it back to 11) is treated the same way.
  if (state.SelectedWheel >= 12) state.SelectedWheel = 11;
  const int wheel = static_cast<int>(state.SelectedWheel);
  double n[6] = {};
  for (int j = 1; j <= 5; ++j) n[j] = (wheel >= 0 && wheel <= 11) ? state.DrawNumbers[wheel][j] : 0;

  const double d1 = std::fabs(n[1] - n[2]), d2 = std::fabs(n[2] - n[3]);
  const double d3 = std::fabs(n[3] - n[4]), d4 = std::fabs(n[4] - n[5]);
  const double e1 = std::fabs(d1 - d2), e2 = std::fabs(d2 - d3), e3 = std::fabs(d3 - d4);
  const double f1 = std::fabs(e1 - e2), f2 = std::fabs(e2 - e3);
  double b = std::fabs(f1 - f2);

  const double p = VertibilePartner(b);
  if (b == 0) b = 90;

  double x = b + 45;
  if (x > 90) x -= 90;
  if (x == p) x += 1;
  if (x == b) x += 1;

  // WheelLabel's wheels 0..12; any other wheel has an empty label.
  const int label = wheel >= 0 && wheel <= 12 ? wheel : kLabelNone;
  WriteLine(state, work, G, record,
            {.startsGroup = true, .drawInWork = true, .label = label, .firstSigned = true, .count = 1, .numbers = {b}});
  WriteLine(state, work, G, record, {.label = label, .firstSigned = true, .count = 1, .numbers = {p}});
  WriteLine(state, work, G, record, {.label = kLabelAll, .count = 3, .numbers = {b, p, x}});
}

}  // namespace sortilux
