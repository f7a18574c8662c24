// The families of formula methods for "Metodi a confronto" (families.hpp): every formula
// of one shape over the positions of the city wheels (BA1 .. VE5, 50 positions, numbered
// 0..49 as in formula.hpp), each played as one number, estratto, on one city wheel W.
// - somme: A + B for every unordered pair of positions, A = B included (1,275 a wheel);
// - differenze: A - B for every ordered pair of distinct positions (2,450 a wheel);
// - costante: A + k for every position and k = 0..89 (4,500 a wheel).
// Sums and differences fuori 90. Cycles follow each other over the played draws of W in
// from..to; at each cycle's first draw d the number played is the formula's value on the
// archive's draw d - 1; where it has none (the first draw of the archive, a wheel of the
// formula not drawn in d - 1) no cycle starts at d and the next played draw is tried.
#pragma once

#include <cstdint>

#include "lab/families.hpp"

namespace sortilux::lab {

inline constexpr int kCityPositions = kCityWheelCount * kNumbersPerWheel;

// Whether the family is one of formulas.
bool IsFormulaFamily(Family family);
// Its strategies on one wheel (0 for a family not of formulas).
int FormulaStrategiesPerWheel(Family family);

// Plays every strategy of the family on city wheel `wheel` over the draws of from..to
// (already clamped and ordered) into rows[0 .. FormulaStrategiesPerWheel - 1]: somme and
// differenze by a then b, costante by a then k. Not tested here (RunFamily does that).
void PlayFormulaFamily(const DrawTable& draws, Family family, int wheel, std::int64_t from, std::int64_t to,
                       std::int64_t colpi, StrategyRow* rows);

}  // namespace sortilux::lab
