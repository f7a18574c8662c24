// The player's formulas: the reader and its refusals, the values (fuori 90 and the three
// functions at their edges), a method played over small archives counted by hand, and
// the families of formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "lab/families.hpp"
#include "lab/formula.hpp"
#include "lab/formula_families.hpp"
#include "lab/metodo.hpp"
#include "lab_fixture.hpp"
#include "stats/lotto_odds.hpp"

namespace sortilux::lab {
namespace {

using testing::DrawNumbersList;
using testing::MakeRecord;

constexpr int kBari = 0, kGenova = 3, kNapoli = 5;

Formula Read(const std::string& text) {
  FormulaReading r = ReadFormula(text);
  EXPECT_TRUE(r.formula.has_value()) << text << ": " << FormulaProblemText(r);
  return r.formula ? *r.formula : Formula{};
}

// Every position holds 1 + its index (BA1 = 1 .. VE5 = 50, RN1 = 51 .. RN5 = 55).
std::array<std::uint8_t, kFormulaPositions> Counting() {
  std::array<std::uint8_t, kFormulaPositions> p{};
  for (int i = 0; i < kFormulaPositions; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
  return p;
}

TEST(FormulaTest, ValuesAreBroughtIntoOneToNinetyAtEveryStep) {
  const std::vector<std::pair<std::string, int>> cases = {
      // fuori 90 at 90 and at 0, above and below
      {"90", 90}, {"45+45", 90}, {"37-37", 90}, {"56+78", 44}, {"58-84", 64}, {"90+90", 90}, {"1-90", 1},
      {"90+1", 1},
      // left to right, and parentheses
      {"10-5-3", 2}, {"1-2+3", 2}, {"10-(5-3)", 8},
      // the functions at their edges
      {"vert(12)", 21}, {"vert(7)", 70}, {"vert(19)", 1}, {"vert(90)", 9}, {"vert(11)", 11}, {"vert(10)", 1},
      {"diam(12)", 57}, {"diam(56)", 11}, {"diam(90)", 45}, {"diam(45)", 90},
      {"compl(71)", 19}, {"compl(90)", 90}, {"compl(1)", 89},
      {"vert(diam(12))", 75}, {"compl(50+50)", 80},
      // case and blanks
      {"  VeRt ( 1 2 ) ", 21}, {"4 5+4 5", 90},
      // positions: BA1 = 1, NA2 = 27, RN5 = 55, ROMA3 = 38, VE5 = 50
      {"BA1", 1}, {"napoli2", 27}, {"RN5", 55}, {"roma3", 38}, {"Nazionale5 + ve5", 15}, {"BARI1-VENEZIA5", 41},
      {"diam(rn5)", 10}};
  for (const auto& [text, value] : cases) EXPECT_EQ(Read(text).Evaluate(Counting()), value) << text;
}

TEST(FormulaTest, RefusesWithTheFaultAndTheCharacter) {
  const std::string deep17 = std::string(17, '(') + "1" + std::string(17, ')');
  const std::string deep16 = std::string(16, '(') + "1" + std::string(16, ')');
  std::string functions17;
  for (int i = 0; i < 17; ++i) functions17 += "vert(";
  functions17 += "1" + std::string(17, ')');
  std::string long201 = "1";
  while (long201.size() < 201) long201 += "+1";
  std::string accents201, accents200;
  for (int i = 0; i < 201; ++i) accents201 += "\xC3\xA0";  // 201 characters of two bytes
  for (int i = 0; i < 200; ++i) accents200 += "\xC3\xA0";
  const std::vector<std::tuple<std::string, FormulaFault, int>> cases = {
      {"", FormulaFault::Empty, 1},
      {"  \t ", FormulaFault::Empty, 1},
      {"XY1", FormulaFault::UnknownName, 1},
      {"BA1+ FOO2", FormulaFault::UnknownName, 6},
      {"bar1", FormulaFault::UnknownName, 1},
      {"BA6", FormulaFault::Place, 3},
      {"BA0", FormulaFault::Place, 3},
      {" BA 7", FormulaFault::Place, 5},
      {"BA", FormulaFault::Place, 3},
      {"NA+1", FormulaFault::Place, 3},
      {"91", FormulaFault::Number, 1},
      {"0", FormulaFault::Number, 1},
      {"BA1+100", FormulaFault::Number, 5},
      {"99999999999999999999", FormulaFault::Number, 1},
      {"5+", FormulaFault::MissingTerm, 2},
      {"+5", FormulaFault::MissingTerm, 1},
      {"-", FormulaFault::MissingTerm, 1},
      {"5+-3", FormulaFault::MissingTerm, 2},
      {"(5 +)", FormulaFault::MissingTerm, 4},
      {"(5", FormulaFault::Parenthesis, 1},
      {"((5)", FormulaFault::Parenthesis, 1},
      {"5)", FormulaFault::Parenthesis, 2},
      {"()", FormulaFault::Parenthesis, 1},
      {"vert(", FormulaFault::Parenthesis, 5},
      {"(1))", FormulaFault::Parenthesis, 4},
      {"5*3", FormulaFault::UnexpectedText, 2},
      {"5(3)", FormulaFault::UnexpectedText, 2},
      {"BA1NA2", FormulaFault::UnexpectedText, 4},
      {"vert 5", FormulaFault::UnexpectedText, 6},
      {"1+\xC3\xA0", FormulaFault::UnexpectedText, 3},
      {"\x80", FormulaFault::UnexpectedText, 1},  // a stray continuation byte is a character of its own
      {"\x80\x80+", FormulaFault::UnexpectedText, 1},
      {long201, FormulaFault::TooLong, 201},
      {accents201, FormulaFault::TooLong, 201},
      {accents200, FormulaFault::UnexpectedText, 1},
      {deep17, FormulaFault::TooDeep, 17},
      {functions17, FormulaFault::TooDeep, 85},
  };
  for (const auto& [text, fault, position] : cases) {
    const FormulaReading r = ReadFormula(text);
    EXPECT_FALSE(r.formula.has_value()) << text;
    EXPECT_EQ(r.fault, fault) << text << ": " << r.reason;
    EXPECT_EQ(r.position, position) << text << ": " << r.reason;
    EXPECT_FALSE(r.reason.empty()) << text;
  }
  // At the limits: 200 characters and 16 parentheses are read.
  std::string at200 = "12";
  while (at200.size() < 200) at200 += "+1";
  EXPECT_EQ(Read(at200).Evaluate(Counting()), 21);  // 12 + 99 ones
  EXPECT_EQ(Read(deep16).Evaluate(Counting()), 1);
  // The reason says where.
  EXPECT_EQ(FormulaProblemText(ReadFormula("BA1+")), "Dopo \"+\" manca un numero o una posizione (carattere 4).");
  EXPECT_EQ(FormulaProblemText(ReadFormula("ba9")), "La posizione va da 1 a 5: ba9 non c'è (carattere 3).");
}

// Draws on BARI, GENOVA and NAPOLI in extraction order ({} a wheel not drawn):
//   draw  BARI               GENOVA             NAPOLI
//   1     10 20 30 40 50     1  2  3  4  5      60 61 62 63 64
//   2     11 21 31 41 51     -                  10 65 66 67 68
//   3     12 22 32 42 52     6  7  8  9 11      70 71 72 73 74
//   4     13 23 33 43 53     12 13 14 15 16     75 76 12 78 79
//   5     14 24 34 44 54     17 18 19 20 21     80 81 82 83 84
//   6     15 25 35 45 55     22 23 24 25 26     85 86 87 88 89
//   7     16 26 36 46 56     27 28 29 30 31     1  2  3  4  5
DrawTable SevenDraws() {
  const std::vector<std::array<std::array<int, 5>, 3>> draws = {
      {{{10, 20, 30, 40, 50}, {1, 2, 3, 4, 5}, {60, 61, 62, 63, 64}}},
      {{{11, 21, 31, 41, 51}, {}, {10, 65, 66, 67, 68}}},
      {{{12, 22, 32, 42, 52}, {6, 7, 8, 9, 11}, {70, 71, 72, 73, 74}}},
      {{{13, 23, 33, 43, 53}, {12, 13, 14, 15, 16}, {75, 76, 12, 78, 79}}},
      {{{14, 24, 34, 44, 54}, {17, 18, 19, 20, 21}, {80, 81, 82, 83, 84}}},
      {{{15, 25, 35, 45, 55}, {22, 23, 24, 25, 26}, {85, 86, 87, 88, 89}}},
      {{{16, 26, 36, 46, 56}, {27, 28, 29, 30, 31}, {1, 2, 3, 4, 5}}}};
  std::string bytes;
  for (const auto& d : draws) {
    DrawNumbersList list{};
    list[kBari] = d[0];
    list[kGenova] = d[1];
    list[kNapoli] = d[2];
    bytes += MakeRecord("01gen2020", list);
  }
  return DrawTable::FromBytes(bytes);
}

Metodo MakeMetodo(const std::vector<std::string>& formulas, std::uint16_t wheels, int sorte, std::int64_t colpi) {
  Metodo m;
  for (const std::string& f : formulas) m.formulas.push_back(Read(f));
  m.wheels = wheels;
  m.sorte = sorte;
  m.colpi = colpi;
  return m;
}

struct Caso {
  int base, start;
  std::vector<int> numbers;
  int colpo;
  bool pending;
  bool operator==(const Caso&) const = default;
};

std::vector<Caso> Casi(const MetodoReport& r) {
  std::vector<Caso> out;
  for (const MetodoCaso& c : r.casi) out.push_back({c.base, c.start, c.numbers, c.colpo, c.pending});
  return out;
}

TEST(MetodoTest, CyclesStartOnTheNumbersOfTheDrawBefore) {
  const DrawTable draws = SevenDraws();
  // BA1 on NAPOLI for 2 colpi: nothing at draw 1 (no draw before it); 10 wins at once
  // on draw 2; 11 misses on 3 and 4; 13 misses on 5 and 6; 15 is pending on 7.
  const MetodoReport r = PlayMetodo(draws, MakeMetodo({"BA1"}, 1U << kNapoli, 1, 2));
  EXPECT_EQ(Casi(r), (std::vector<Caso>{{1, 2, {10}, 1, false}, {2, 3, {11}, 0, false}, {4, 5, {13}, 0, false},
                                         {6, 7, {15}, 0, true}}));
  EXPECT_EQ(r.play.cycles, 4);
  EXPECT_EQ(r.play.won, 1);
  EXPECT_EQ(r.play.pending, 1);
  EXPECT_EQ(r.play.concluded, 3);
  // Each concluded cycle: one wheel over two colpi, the won one too.
  const double p = 1 - std::pow(85.0 / 90, 2);
  EXPECT_NEAR(r.play.expectedWins, 3 * p, 1e-12);
  EXPECT_NEAR(r.play.z, (1 - 3 * p) / std::sqrt(3 * p * (1 - p)), 1e-12);
  EXPECT_DOUBLE_EQ(r.play.money.spent, 1 + 2 + 2);
  EXPECT_DOUBLE_EQ(r.play.money.wonGross, 11.23);

  // From draw 5 on, the first base draw is 4, before the range.
  Metodo later = MakeMetodo({"BA1"}, 1U << kNapoli, 1, 2);
  later.from = 5;
  EXPECT_EQ(Casi(PlayMetodo(draws, later)), (std::vector<Caso>{{4, 5, {13}, 0, false}, {6, 7, {15}, 0, true}}));
}

TEST(MetodoTest, NoCycleWhereAFormulaHasNoValueOrTheNumbersAreTooFew) {
  const DrawTable draws = SevenDraws();
  // GE1 on BARI, one colpo: GENOVA is not drawn in draw 2, so nothing starts at 3.
  EXPECT_EQ(Casi(PlayMetodo(draws, MakeMetodo({"GE1"}, 1U << kBari, 1, 1))),
            (std::vector<Caso>{{1, 2, {1}, 0, false}, {3, 4, {6}, 0, false}, {4, 5, {12}, 0, false},
                               {5, 6, {17}, 0, false}, {6, 7, {22}, 0, false}}));
  EXPECT_EQ(PlayMetodo(draws, MakeMetodo({"GE1"}, 1U << kBari, 1, 1)).play.cycles, 5);

  // BA1 and NA1 - 50 on draw 1 are both 10: for ambo too few numbers, nothing starts at
  // 2; for estratto the one number 10 is played (and wins on NAPOLI at once).
  const MetodoReport ambo = PlayMetodo(draws, MakeMetodo({"BA1", "NA1-50"}, 1U << kBari, 2, 2));
  EXPECT_EQ(Casi(ambo), (std::vector<Caso>{{2, 3, {11, 50}, 0, false}, {4, 5, {13, 25}, 0, false},
                                            {6, 7, {15, 35}, 0, true}}));
  const double h = odds::ChanceOfAtLeast(2, 2);
  EXPECT_NEAR(ambo.play.expectedWins, 2 * (1 - std::pow(1 - h, 2)), 1e-15);
  const MetodoReport estratto =
      PlayMetodo(draws, MakeMetodo({"BA1", "NA1-50"}, (1U << kBari) | (1U << kNapoli), 1, 1));
  ASSERT_FALSE(estratto.casi.empty());
  EXPECT_EQ(Casi(estratto)[0], (Caso{1, 2, {10}, 1, false}));
  // Its first cycle plays one number on two wheels: 1 - (85/90)^2, and 2 euro.
  EXPECT_NEAR(estratto.play.cycleList[0].chance, 1 - std::pow(85.0 / 90, 2), 1e-15);
  EXPECT_DOUBLE_EQ(estratto.play.cycleList[0].spent, 2);
}

// An archive of varied draws with gaps: GENOVA missing from every seventh draw,
// NAZIONALE from the first forty.
DrawTable VariedWithGaps(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    DrawNumbersList d = testing::VariedDraw(i);
    if (i % 7 == 0) d[kGenova] = {};
    if (i <= 40) d[kNazionale] = {};
    bytes += MakeRecord(testing::DateFor(i), d);
  }
  return DrawTable::FromBytes(bytes);
}

TEST(MetodoTest, ConstantFormulasPlayAsTheGiocata) {
  const DrawTable draws = VariedWithGaps(400);
  for (const bool tutte : {false, true}) {
    Metodo m = MakeMetodo({"7", "21", "45", "3+4"}, (1U << kGenova) | (1U << kNazionale), 2, 10);
    m.allCityWheels = tutte;
    m.from = 2;  // draw 1 has no draw before it
    Giocata g;
    g.numbers = {7, 21, 45};
    g.wheels = m.wheels;
    g.allCityWheels = tutte;
    g.sorte = 2;
    g.colpi = 10;
    g.from = 2;
    const MetodoReport mr = PlayMetodo(draws, m);
    const GiocataReport gr = PlayGiocata(draws, g);
    ASSERT_GT(gr.won, 0);
    EXPECT_EQ(mr.play.cycles, gr.cycles);
    EXPECT_EQ(mr.play.won, gr.won);
    EXPECT_EQ(mr.play.pending, gr.pending);
    EXPECT_EQ(mr.play.expectedWins, gr.expectedWins);
    EXPECT_EQ(mr.play.z, gr.z);
    EXPECT_EQ(mr.play.verdict, gr.verdict);
    EXPECT_EQ(mr.play.money.spent, gr.money.spent);
    EXPECT_EQ(mr.play.money.balance, gr.money.balance);
    ASSERT_EQ(mr.casi.size(), gr.cycleList.size());
    for (std::size_t i = 0; i < mr.casi.size(); ++i) {
      EXPECT_EQ(mr.casi[i].start, gr.cycleList[i].firstDraw);
      EXPECT_EQ(mr.casi[i].base, gr.cycleList[i].firstDraw - 1);
      EXPECT_EQ(mr.casi[i].numbers, (std::vector<int>{7, 21, 45}));
    }
  }
}

TEST(MetodoTest, ProblemsAreNamed) {
  EXPECT_NE(MetodoProblem(MakeMetodo({}, 1, 1, 1)), "");
  EXPECT_NE(MetodoProblem(MakeMetodo({"BA1"}, 1, 2, 1)), "");  // ambo from one formula
  EXPECT_NE(MetodoProblem(MakeMetodo({"BA1"}, 0, 1, 1)), "");
  EXPECT_NE(MetodoProblem(MakeMetodo({"BA1"}, 1, 1, 0)), "");
  EXPECT_NE(MetodoProblem(MakeMetodo(std::vector<std::string>(11, "BA1"), 1, 1, 1)), "");
  EXPECT_EQ(MetodoProblem(MakeMetodo(std::vector<std::string>(10, "BA1"), 1, 1, 1)), "");
  EXPECT_EQ(PlayMetodo(SevenDraws(), MakeMetodo({"BA1"}, 1, 2, 1)).play.cycles, 0);
}

// BARI only ({} not drawn):
//   1  10 20 30 40 50
//   2  10 21 31 41 51
//   3   5 22 32 42 52
//   4  -
//   5   6 23 33 43 53
//   6   5 24 34 44 54
DrawTable BariOnly() {
  return testing::BariDraws(
      {{10, 20, 30, 40, 50}, {10, 21, 31, 41, 51}, {5, 22, 32, 42, 52}, {}, {6, 23, 33, 43, 53}, {5, 24, 34, 44, 54}});
}

const StrategyRow* Find(const FamilyResult& r, int wheel, int a, int b, int k) {
  for (const StrategyRow& row : r.rows)
    if (row.wheel == wheel && row.a == a && row.b == b && row.k == k) return &row;
  return nullptr;
}

TEST(FormulaFamiliesTest, CountedByHand) {
  const DrawTable draws = BariOnly();
  struct Case {
    Family family;
    int a, b, k;
    int cycles, won, pending, concluded;
  };
  // Two colpi over the played draws 1, 2, 3, 5, 6 of BARI; none starts at 1 (no draw
  // before it) nor at 5 (BARI is not drawn in 4).
  const std::vector<Case> cases = {
      {Family::Costante, 0, 0, 0, 3, 1, 1, 2},   // BA1: 10 wins on 2; 10 misses 3, 5; 6 pending on 6
      {Family::Costante, 0, 0, 1, 2, 0, 1, 1},   // BA1 + 1: 11 misses 2, 3; nothing at 5; 7 pending
      {Family::Somme, 0, 1, 0, 2, 0, 1, 1},      // BA1 + BA2: 30 misses 2, 3; nothing at 5; 29 pending
      {Family::Somme, 0, 0, 0, 2, 0, 1, 1},      // BA1 + BA1: 20 misses 2, 3; nothing at 5; 12 pending
      {Family::Differenze, 1, 0, 0, 3, 1, 1, 2}, // BA2 - BA1: 10 wins on 2; 11 misses 3, 5; 17 pending
      {Family::Differenze, 0, 1, 0, 2, 0, 1, 1}, // BA1 - BA2: 80 misses 2, 3; nothing at 5; 73 pending
      {Family::Somme, 0, 5, 0, 0, 0, 0, 0},      // BA1 + CA1: CAGLIARI never drawn
  };
  for (const Case& c : cases) {
    const FamilyResult r = RunFamily(draws, {c.family, kBari, 2, {}, {}});
    ASSERT_EQ(r.rows.size(), static_cast<std::size_t>(FormulaStrategiesPerWheel(c.family)));
    const StrategyRow* row = Find(r, kBari, c.a, c.b, c.k);
    ASSERT_NE(row, nullptr);
    const std::string what = std::string(FamilyName(c.family)) + " " + PositionName(c.a) + " " +
                             PositionName(c.b) + " " + std::to_string(c.k);
    EXPECT_EQ(row->cycles, c.cycles) << what;
    EXPECT_EQ(row->won, c.won) << what;
    EXPECT_EQ(row->pending, c.pending) << what;
    EXPECT_EQ(row->concluded, c.concluded) << what;
  }
  // Only the strategies over BARI's positions are tested: 5 x 90, 15 pairs, 20 ordered pairs.
  EXPECT_EQ(RunFamily(draws, {Family::Costante, kBari, 2, {}, {}}).tested, 450);
  EXPECT_EQ(RunFamily(draws, {Family::Somme, kBari, 2, {}, {}}).tested, 15);
  EXPECT_EQ(RunFamily(draws, {Family::Differenze, kBari, 2, {}, {}}).tested, 20);
  // One win in two concluded cycles of two colpi: P(X >= 1) = 1 - (85/90)^4.
  const FamilyResult costante = RunFamily(draws, {Family::Costante, kBari, 2, {}, {}});
  EXPECT_NEAR(Find(costante, kBari, 0, 0, 0)->pValue, 1 - std::pow(85.0 / 90, 4), 1e-12);
}

// Each family's rows agree with the same formula played as a method, estratto on the
// wheel, over an archive with gaps.
TEST(FormulaFamiliesTest, RowsAgreeWithTheMethod) {
  const DrawTable draws = VariedWithGaps(300);
  for (const Family family : {Family::Somme, Family::Differenze, Family::Costante}) {
    for (const int wheel : {kGenova, kNapoli}) {
      FamilyQuery q{family, wheel, 4, {}, {}};
      q.from = 20;
      q.to = 280;
      const FamilyResult r = RunFamily(draws, q);
      for (std::size_t i = 0; i < r.rows.size(); i += 97) {
        const StrategyRow& row = r.rows[i];
        std::string text = PositionName(row.a);
        if (family == Family::Somme) text += "+" + PositionName(row.b);
        if (family == Family::Differenze) text += "-" + PositionName(row.b);
        if (family == Family::Costante) text += "+" + std::to_string(row.k == 0 ? 90 : row.k);
        Metodo m = MakeMetodo({text}, static_cast<std::uint16_t>(1U << wheel), 1, 4);
        m.from = 20;
        m.to = 280;
        const MetodoReport mr = PlayMetodo(draws, m);
        EXPECT_EQ(row.cycles, mr.play.cycles) << text;
        EXPECT_EQ(row.won, mr.play.won) << text;
        EXPECT_EQ(row.pending, mr.play.pending) << text;
        EXPECT_EQ(row.concluded, mr.play.concluded) << text;
      }
    }
  }
}

TEST(FormulaFamiliesTest, SortedByPValueThenWheelThenPositions) {
  const DrawTable draws = VariedWithGaps(120);
  for (const Family family : {Family::Somme, Family::Differenze, Family::Costante}) {
    const FamilyResult r = RunFamily(draws, {family, kAllCityWheels, 9, {}, {}});
    ASSERT_EQ(r.rows.size(), static_cast<std::size_t>(StrategyCount(family, kAllCityWheels)));
    const auto key = [family](const StrategyRow& row) {
      return std::make_tuple(row.pValue, row.wheel, row.a, family == Family::Costante ? row.k : row.b);
    };
    EXPECT_TRUE(std::is_sorted(r.rows.begin(), r.rows.end(),
                               [&](const StrategyRow& x, const StrategyRow& y) { return key(x) < key(y); }))
        << FamilyName(family);
  }
  EXPECT_EQ(StrategyCount(Family::Somme, kBari), 1275);
  EXPECT_EQ(StrategyCount(Family::Differenze, kBari), 2450);
  EXPECT_EQ(StrategyCount(Family::Costante, kAllCityWheels), 45000);
  EXPECT_EQ(DefaultFamilyColpi(Family::Costante), 9);
  EXPECT_EQ(DefaultFamilyColpi(Family::Spia), 3);
  EXPECT_EQ(ParseFamilyName("Differenze"), Family::Differenze);
  EXPECT_TRUE(RunFamily(draws, {Family::Somme, kNazionale, 9, {}, {}}).rows.empty());
}

}  // namespace
}  // namespace sortilux::lab
