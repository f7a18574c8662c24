// The formula reader over arbitrary text: it never crashes, and what it says agrees with
// itself. A refusal names a fault, a reason and a character of the text (or the one
// just past it); a formula read gives a number 1..90 on any draw, the same from the
// table of positions and from an archive, and reads alike without its blanks and in
// capitals.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lab/formula.hpp"
#include "stats/draw_table.hpp"

using namespace sortilux;
using namespace sortilux::lab;

namespace {

int Characters(std::string_view text) {
  int n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 || n == 0;
  return n;
}

// A draw where every wheel is drawn, position p holding `number(p)`, as a record and as
// the table of positions.
template <class Number>
std::pair<DrawTable, std::array<std::uint8_t, kFormulaPositions>> Draw(Number&& number) {
  std::array<std::uint8_t, kFormulaPositions> positions{};
  std::string record = "01gen2020";
  for (int p = 0; p < kFormulaPositions; ++p) {
    positions[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(number(p));
    record += static_cast<char>('0' + number(p) / 10);
    record += static_cast<char>('0' + number(p) % 10);
  }
  return {DrawTable::FromBytes(record), positions};
}

void CheckValues(const Formula& f, std::uint8_t seed) {
  const auto draws = {Draw([](int) { return 90; }), Draw([](int p) { return p % 90 + 1; }),
                      Draw([seed](int p) { return (p * 37 + seed) % 90 + 1; })};
  for (const auto& [table, positions] : draws) {
    const int v = f.Evaluate(positions);
    if (v < 1 || v > 90) std::abort();
    const std::optional<int> on = f.ValueOn(table, 1);
    if (!on || *on != v) std::abort();
    if (f.ValueOn(table, 2) || f.ValueOn(table, 0)) std::abort();
  }
}

FormulaReading Read(std::string_view text) {
  FormulaReading r = ReadFormula(text);
  if (r.formula) {
    if (r.fault != FormulaFault::None || Characters(text) > kMaxFormulaCharacters || r.formula->Steps().empty() ||
        r.formula->Text() != text)
      std::abort();
  } else {
    if (r.fault == FormulaFault::None || r.reason.empty() || r.position < 1 || r.position > Characters(text) + 1 ||
        FormulaProblemText(r).empty())
      std::abort();
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const FormulaReading reading = Read(text);

  // Without blanks, and in capitals, the same formula (or the same fault).
  std::string bare, capitals = text;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') bare += c;
  for (char& c : capitals)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const FormulaReading without = Read(bare), upper = Read(capitals);
  if (reading.fault != upper.fault || reading.position != upper.position) std::abort();
  if (reading.fault != FormulaFault::TooLong && reading.fault != without.fault) std::abort();

  if (reading.formula) {
    CheckValues(*reading.formula, size > 0 ? data[0] : 0);
    const std::array<std::uint8_t, kFormulaPositions> ones = [] {
      std::array<std::uint8_t, kFormulaPositions> a{};
      a.fill(1);
      return a;
    }();
    if (without.formula->Evaluate(ones) != reading.formula->Evaluate(ones)) std::abort();
    if (upper.formula->Evaluate(ones) != reading.formula->Evaluate(ones)) std::abort();
  }
  return 0;
}
