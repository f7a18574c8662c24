// The laboratory's Italian texts: figures, typed numbers and the family's sentence.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lab/lab_texts.hpp"

namespace sortilux::lab {
namespace {

// Italian style: a dot between thousands, a comma before decimals.
TEST(LabTexts, ItalianFigures) {
  EXPECT_EQ(ItalianInteger(0), "0");
  EXPECT_EQ(ItalianInteger(405), "405");
  EXPECT_EQ(ItalianInteger(8100), "8.100");
  EXPECT_EQ(ItalianInteger(-1234567), "-1.234.567");
  EXPECT_EQ(ItalianCents(23.9948), "23,99");
  EXPECT_EQ(ItalianCents(-3543.75), "-3.543,75");
  EXPECT_EQ(ItalianCents(1234567.891), "1.234.567,89");
  // 0.125 is exact in binary, so the tie rounds away from zero; 1.005 is not, so it rounds down.
  EXPECT_EQ(ItalianCents(0.125), "0,13");    // an exact binary half: away from zero
  EXPECT_EQ(ItalianCents(-0.125), "-0,13");
  EXPECT_EQ(ItalianCents(1.005), "1,00");    // the double is 1.00499999...
  EXPECT_EQ(ItalianCents(-0.001), "0,00");   // no "-0,00"
  // A rounded count: whole from 10 up, the decimals it needs below.
  for (const auto& [value, text] : std::vector<std::pair<double, std::string>>{
           {5, "5"}, {0.05, "0,05"}, {2.5, "2,5"}, {9.994, "9,99"}, {405, "405"}, {4050, "4.050"}, {10.5, "11"}}) {
    // Whole numbers from 10 up, so 10.5 gives 11; below 10, two decimals with trailing zeros
    // dropped, so 2.5 gives "2,5".
    EXPECT_EQ(ItalianAbout(value), text) << value;
  }
  EXPECT_EQ(ItalianPValue(1), "1,0000");
  EXPECT_EQ(ItalianPValue(0.04123), "0,0412");
  EXPECT_EQ(ItalianPValue(0.0001), "0,0001");
  // Below 0.0001 the value switches to two significant digits times a power of ten with a
  // superscript exponent.
  EXPECT_EQ(ItalianPValue(9.62e-05), "9,6·10⁻⁵");
  EXPECT_EQ(ItalianPValue(1.2e-137), "1,2·10⁻¹³⁷");
  EXPECT_EQ(ItalianPValue(0), "0");
}

TEST(LabTexts, TypedNumbers) {
  EXPECT_EQ(ParseTypedNumbers("7, 21 45").numbers, (std::vector<int>{7, 21, 45}));
  // Hyphen, semicolon, slash and dot all separate numbers, and the result comes back sorted
  // ascending.
  EXPECT_EQ(ParseTypedNumbers(" 90-1;33/5.12 ").numbers, (std::vector<int>{1, 5, 12, 33, 90}));
  EXPECT_TRUE(ParseTypedNumbers("   ").numbers.empty());
  EXPECT_TRUE(ParseTypedNumbers("").problem.empty());
  // One bad token empties the whole list rather than keeping the valid numbers.
  for (const char* bad : {"7 91", "0", "7 x", "12a", "1e2", "+5", "7 7"}) {
    SCOPED_TRACE(bad);
    const TypedNumbers t = ParseTypedNumbers(bad);
    EXPECT_TRUE(t.numbers.empty());
    EXPECT_FALSE(t.problem.empty());
  }
  EXPECT_EQ(ParseTypedNumbers("7 x").problem, "\"x\" non è un numero da 1 a 90.");
  EXPECT_EQ(ParseTypedNumbers("3 7 3").problem, "Il numero 3 è ripetuto.");
}

TEST(LabTexts, FamilySentence) {
  FamilyResult r;
  r.tested = 8100;
  r.expectedFalseAt5 = 405;
  r.rawSignificant = 438;
  r.holmSurvivors = 0;
  EXPECT_EQ(FamilySentence(r),
            "438 metodi su 8.100 sembrano battere il caso al 5 %: il caso ne dà circa 405. Dopo la correzione per i "
            "confronti multipli: 0.");
  r.tested = 10;
  r.expectedFalseAt5 = 0.5;
  r.rawSignificant = 1;
  r.holmSurvivors = 1;
  // One method takes the singular verb, and 0.5 keeps its decimal.
  EXPECT_EQ(FamilySentence(r),
            "1 metodo su 10 sembra battere il caso al 5 %: il caso ne dà circa 0,5. Dopo la correzione per i "
            "confronti multipli: 1.");
  r.tested = 301;
  r.expectedFalseAt5 = 15.05;
  // 15.05 is 10 or more, so it is given as a whole number.
  EXPECT_NE(FamilySentence(r).find("circa 15."), std::string::npos);
  r.tested = 1;
  r.expectedFalseAt5 = 0.05;
  EXPECT_NE(FamilySentence(r).find("circa 0,05."), std::string::npos);
  r.tested = 0;
  // With nothing tested, a separate sentence replaces the counts.
  EXPECT_EQ(FamilySentence(r), "Nessun metodo ha un ciclo concluso nell'intervallo scelto.");
}

}  // namespace
}  // namespace sortilux::lab
