// The laboratory's figures as a player reads them, in Italian: thousands with ".",
// decimals with ",", the numbers typed by the player, and the sentence that sums up a
// family of methods. The same whatever the desktop's language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lab/families.hpp"

namespace sortilux::lab {

// "8.100", "-1.234.567".
std::string ItalianInteger(std::int64_t value);

// A value to the cent with Italian separators: "1.234,56", "-3,10", "0,00". Halves of
// the exact binary value go away from zero (as the tool rounds its figures); -0 is 0.
std::string ItalianCents(double value);

// A rounded count written as the laboratory writes "circa ...": whole from 10 up
// ("405", "4.050"), below that with the decimals it needs, at most two ("0,05",
// "2,5", "5").
std::string ItalianAbout(double value);

// A p-value for reading: four decimals down to 0,0001 ("0,0412", "1,0000"), below that
// two significant digits with a power of ten ("9,6·10⁻⁵"), and "0" for 0.
std::string ItalianPValue(double p);

// The numbers of a typed text: whole numbers separated by blanks, commas, semicolons,
// dashes, dots or slashes, ascending. `problem` (in Italian) names the first thing that
// is not a number of 1..90, or a number typed twice; the numbers are then empty.
struct TypedNumbers {
  std::vector<int> numbers;
  std::string problem;
};
TypedNumbers ParseTypedNumbers(std::string_view text);

// What a family's figures mean, in one sentence, e.g. "438 metodi su 8.100 sembrano
// battere il caso al 5 %: il caso ne dà circa 405. Dopo la correzione per i confronti
// multipli: 0." (the survivors of Holm's correction); the expected count is rounded to
// a whole number from 10 up, and given with its decimals below ("0,05", "2,5"). A
// family with nothing tested says so.
std::string FamilySentence(const FamilyResult& result);

}  // namespace sortilux::lab
