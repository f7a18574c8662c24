// The player's formulas: one number 1..90 worked out from one draw (the base draw), such
// as "BA1 + NA2" or "vert(RM5) - 3".
//
//   formula  := term { ("+" | "-") term }            evaluated left to right
//   term     := position | number | function "(" formula ")" | "(" formula ")"
//   position := wheel place                          BA1, napoli2, RN5
//   wheel    := BA CA FI GE MI NA PA RM TO VE RN, or BARI .. VENEZIA, NAZIONALE
//   place    := 1..5, the order of extraction
//   number   := 1..90
//   function := vert | diam | compl
//
// Letter case and blanks are ignored (blanks anywhere: "B A 1" is BA1). Every sum and
// difference is brought into 1..90 "fuori 90": r -> ((r - 1) mod 90) + 1 with the
// mathematical mod, so 56 + 78 = 44, 58 - 84 = 64, 37 - 37 = 90. The functions:
// - vert, the vertibile: the number written with two digits, the digits swapped, then
//   fuori 90 (12 -> 21, 7 -> 70, 19 -> 91 -> 1, 90 -> 9, 11 -> 11);
// - diam, the diametrale: x + 45 fuori 90 (12 -> 57, 56 -> 11, 90 -> 45);
// - compl, the complemento a 90: 90 - x fuori 90 (71 -> 19, 90 -> 90).
// A formula that reads a wheel not drawn in the base draw has no value on it.
//
// A text is refused with the reason and the character where it is (counted from 1, in
// characters of the text as typed, blanks included): an empty text, an unknown name, a
// place outside 1..5, a number outside 1..90, an operator without a term, an unbalanced
// parenthesis, any other text, more than 200 characters, parentheses nested deeper
// than 16.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/draw_archive.hpp"

namespace sortilux {
class DrawTable;
}

namespace sortilux::lab {

inline constexpr int kMaxFormulaCharacters = 200;
inline constexpr int kMaxFormulaNesting = 16;
// The formulas of one method.
inline constexpr int kMaxFormulas = 10;
// The positions of the base draw: wheel w (0 BARI .. 10 NAZIONALE), place p (1..5) is
// position 5 w + p - 1.
inline constexpr int kFormulaPositions = kWheelCount * kNumbersPerWheel;

// r brought into 1..90: ((r - 1) mod 90) + 1, the mathematical mod.
constexpr int Fuori90(int r) {
  const int m = (r - 1) % 90;
  return (m < 0 ? m + 90 : m) + 1;
}
// x of 1..90: the digits of its two-digit writing swapped, fuori 90.
constexpr int Vertibile(int x) { return Fuori90(x % 10 * 10 + x / 10); }
constexpr int Diametrale(int x) { return Fuori90(x + 45); }
constexpr int Complemento(int x) { return Fuori90(90 - x); }

// A position written as the tool writes it: "BA1" .. "RN5".
std::string PositionName(int position);

enum class FormulaFault {
  None,
  Empty,             // nothing but blanks
  TooLong,           // more than kMaxFormulaCharacters characters
  TooDeep,           // more than kMaxFormulaNesting parentheses one inside the other
  UnknownName,       // letters that are neither a wheel nor a function
  Place,             // a wheel's place outside 1..5, or no place
  Number,            // a number outside 1..90
  MissingTerm,       // an operator with no term before or after it
  Parenthesis,       // an opening parenthesis never closed, or a closing one never opened
  UnexpectedText,    // anything else
};

class Formula {
 public:
  // One step of the formula in postfix order, worked on a small stack.
  enum class Op : std::uint8_t { Position, Number, Add, Subtract, Vert, Diam, Compl };
  struct Step {
    Op op = Op::Number;
    std::uint8_t value = 0;  // Position: the position 0..54; Number: 1..90
  };

  // Bit w for every wheel w the formula reads: it has a value on a draw where all are drawn.
  std::uint16_t Wheels() const { return wheels_; }
  std::span<const Step> Steps() const { return steps_; }
  // The text it was read from, as given.
  const std::string& Text() const { return text_; }

  // The value given the numbers at every position (0..54) of the base draw; the wheels
  // it reads must all be drawn there.
  int Evaluate(const std::array<std::uint8_t, kFormulaPositions>& positions) const;
  // The value on draw `draw` (1..Count()) of the archive; nothing when it reads a wheel
  // not drawn there, or when there is no such draw.
  std::optional<int> ValueOn(const DrawTable& draws, int draw) const;

 private:
  friend struct FormulaReader;
  std::vector<Step> steps_;
  std::uint16_t wheels_ = 0;
  std::string text_;
};

struct FormulaReading {
  std::optional<Formula> formula;  // set when the text is a formula
  FormulaFault fault = FormulaFault::None;
  int position = 0;    // the character (from 1) where the fault is
  std::string reason;  // in Italian, without the position
};

// Reads a formula; never throws, whatever the text.
FormulaReading ReadFormula(std::string_view text);

// The reason and the position as one sentence: "<reason> (carattere N)".
std::string FormulaProblemText(const FormulaReading& reading);

}  // namespace sortilux::lab
