// The reference tables of the "Prontuari" window and its winnings calculator, as
// plain texts: the window shows them, the command-line tool prints them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/numbers.hpp"
#include "archive/program_state.hpp"

namespace sortilux {

// The kinds of win, in the game's order.
inline constexpr std::array<const char*, 5> kWinKinds = {"AMBATA", "AMBO", "TERNO", "QUATERNA", "CINQUINA"};

inline constexpr int kGridColumns = 6;  // count column + one per kind of win
inline constexpr int kGrid1Rows = 91;   // headings + n = 1..90
inline constexpr int kGrid2Rows = 12;   // headings + n = 1..10 + one empty row
inline constexpr int kMaxPlayed = 10;   // numbers played in one Lotto play

// Cell texts of a grid, [row][column].
using GridTexts = std::vector<std::array<std::string, kGridColumns>>;

// What the three reference pages show.
struct ReferenceTables {
  std::string payoutText;  // "Vincite": the caption of Label1
  GridTexts grid1;         // "Combinazioni": kGrid1Rows rows
  GridTexts grid2;         // "Probabilita'": kGrid2Rows rows
};

// Builds the three reference pages. The payout text separates its lines with
// state.LineBreak (carriage return + line feed once start-up has run; the same pair
// is used while it is still empty). sep: the user's regional separators, which
// group the thousands of the combination counts.
ReferenceTables FillTables(const ProgramState& state, const Separators& sep);

// The inputs of the winnings calculator, as the page holds them.
struct CalculatorInput {
  std::array<std::string, 5> stakes;  // Text1(0..4): AMBATA .. CINQUINA, free text
  std::string playedCaption = "1";    // Label2: numbers played (n)
  std::string hitCaption = "1";       // Label3: numbers hit (h)
  bool determinata = false;           // Checkbox1: AMBATA DETERMINATA payouts
  bool allWheels = false;             // Option3D2 "Tutte le ruote" set
};

// The eight output texts, in the "###,###,###.00" pattern.
struct CalculatorOutput {
  std::array<std::string, 5> wins;  // Label4(0..4)
  std::string totalStake;           // Label6
  std::string grossTotal;           // Label5(0)
  std::string netTotal;             // Label5(1)
};

struct CalculatorResult {
  // False when a stake is so large that a result is not a finite number: nothing
  // is to be shown (the labels keep their texts) and state is left untouched.
  bool ok = false;
  CalculatorOutput output;
};

// The message shown when a result overflows.
inline constexpr const char* kOverflowMessage = "Importo troppo grande: impossibile calcolare la vincita.";

// The calculator: the win of each kind, the total stake, the gross total and the net
// total after the withholding tax (8 % up to 500, 12 % on the part above). Leaves the
// gross total in state.PlayedCount.
CalculatorResult ComputeWinnings(const CalculatorInput& input, ProgramState& state, const Separators& sep);

// A stake as the calculator reads it: as ReadNumber reads text, with a comma taken as
// a decimal point too ("2,50" is 2.5, as a player on an Italian desktop types it).
double ReadStake(std::string_view text);

// Net total after the withholding tax, from the gross total.
double NetAfterWithholding(double gross);

// The two count selectors run from 1 to kMaxPlayed, and the count of numbers hit never
// exceeds the count of numbers played. Returns {played, hit} as the selectors show
// them after the user sets played, then hit.
std::pair<int, int> SelectCounts(int played, int hit);

}  // namespace sortilux
