/*
 * Tests the number helpers: ReadNumber's lenient reading of typed text, RoundHalfEven's
 * half-to-even rounding into a 64-bit integer, FormatPattern's rendering of pictures such as "00",
 * "###.##" and "###,###,###.00" with chosen separators, and SignedText and PlainText. The last two
 * tests pin down results that must not move with the C library's locale or with inputs beyond the
 * range of doubles.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "archive/numbers.hpp"

using namespace sortilux;

TEST(ReadNumber, LenientReading) {
  // Blanks anywhere are skipped ("1 2 3" gives 123). Reading stops at the first character that
  // cannot continue a number ("2,50" gives 2, "3.5.1" gives 3.5), an unfinished exponent is
  // dropped ("1e+" gives 1), and text that starts with no number gives 0.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},        {"abc", 0},    {"07", 7},         {" 7", 7},      {"7 ", 7},  {"  ", 0}, {"2.5", 2.5},
      {"2,50", 2},    {"2.50", 2.5}, {"1 2 3", 123},    {"\t4\n5", 45}, {"-3", -3}, {"+8", 8}, {".5", 0.5},
      {"5.", 5},      {"12abc", 12}, {"1e3", 1000},     {"1e", 1},      {"1e+", 1}, {"-", 0},  {".", 0},
      {"3.5.1", 3.5}, {"x5", 0},     {"1.5e-1x", 0.15}, {"2 . 5", 2.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.6), 3);
  EXPECT_EQ(RoundHalfEven(7365), 7365);
  // NaN gives 0, and a value beyond the 64-bit range is held at the largest integer.
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
  EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<std::int64_t>::max());
}

TEST(FormatPattern, ItalianSeparators) {
  const Separators it = ItalianSeparators();
  // A "0" always prints a digit, and a pattern never cuts the whole part, so "00" on 123 gives
  // "123". A "#" prints nothing for zero, yet the decimal separator stays: 75 gives "75," and 0
  // gives ",". The last place is rounded, so 999.5 with no decimals becomes 1000 and is regrouped
  // as "1.000".
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {7, "00", "07"},
      {0, "00", "00"},
      {90, "00", "90"},
      {123, "00", "123"},
      {75, "###.##", "75,"},
      {100.0 / 3, "###.##", "33,33"},
      {0, "###.##", ","},
      {3.125, "###.##", "3,13"},  // an exact half rounds away from zero
      {2.675, "###.##", "2,67"},  // 2.675 is slightly below the half in binary
      {-3.125, "###.##", "-3,13"},
      {66.666666, "###.##", "66,67"},
      {50.5, "###.##", "50,5"},
      {0, "###,###,###.00", ",00"},
      {0.5, "###,###,###.00", ",50"},
      {1234.5, "###,###,###.00", "1.234,50"},
      {240.304, "###,###,###.00", "240,30"},
      {6000000, "###,###,###.00", "6.000.000,00"},
      {-11.23, "###,###,###.00", "-11,23"},
      {0.005, "###,###,###.00", ",01"},  // 0.005 is slightly above the half in binary
      {1e12, "###,###,###.00", "1.000.000.000.000,00"},
      {0, "###,###,###,###,###", ""},
      {1, "###,###,###,###,###", "1"},
      {43949268, "###,###,###,###,###", "43.949.268"},
      {999.5, "###,###,###,###,###", "1.000"},
      // Beyond 18 decimals: the digits of the exact binary value, rounded there too.
      {0.1, "0.0000000000000000000", "0,1000000000000000056"},
      {0.1, "0.00000000000000000000", "0,10000000000000000555"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPattern(c.value, c.pattern, it), c.text) << c.value << " " << c.pattern;
  }
}

TEST(FormatPattern, OtherSeparatorsAndNonFinite) {
  // The first separator groups the thousands and the second marks the decimals; infinity and NaN
  // both give an empty text.
  const Separators en{",", "."};
  EXPECT_EQ(FormatPattern(1234.5, "###,###,###.00", en), "1,234.50");
  EXPECT_EQ(FormatPattern(75, "###.##", en), "75.");
  EXPECT_EQ(FormatPattern(std::numeric_limits<double>::infinity(), "###,###,###.00", en), "");
  EXPECT_EQ(FormatPattern(std::nan(""), "00", en), "");
}

TEST(NumberText, SignedAndPlain) {
  // SignedText puts a blank where a plus sign would go, and PlainText drops a needless ".0" and
  // writes negative zero as "0".
  EXPECT_EQ(SignedText(27), " 27");
  EXPECT_EQ(SignedText(0), " 0");
  EXPECT_EQ(SignedText(-4), "-4");
  EXPECT_EQ(PlainText(27), "27");
  EXPECT_EQ(PlainText(7800), "7800");
  EXPECT_EQ(PlainText(2.5), "2.5");
  EXPECT_EQ(PlainText(-0.0), "0");
}

// The C library's locale set to Italian (as Qt sets it from an Italian desktop):
// numbers are read and written exactly as under any other language.
TEST(NumberText, SameUnderAnItalianCLocale) {
  // Every result is taken while the Italian locale is in force but compared only after the saved
  // locale is restored, so a failed check never leaves Italian set for later tests. Where that
  // locale is not installed, the test is skipped.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr) GTEST_SKIP() << "it_IT.UTF-8 is not installed";
  const double read = ReadNumber("2.50");
  const double exponent = ReadNumber("1.5e-1");
  const std::string plain = PlainText(2.5);
  const std::string fine = FormatPattern(0.1, "0.00000000000000000000", ItalianSeparators());
  const std::string whole = FormatPattern(1e20, "###,###,###.00", ItalianSeparators());
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_DOUBLE_EQ(read, 2.5);
  EXPECT_DOUBLE_EQ(exponent, 0.15);
  EXPECT_EQ(plain, "2.5");
  EXPECT_EQ(fine, "0,10000000000000000555");
  EXPECT_EQ(whole, "100.000.000.000.000.000.000,00");
}

TEST(ReadNumber, BeyondTheRangeOfDoubles) {
  // Overflow gives an infinity of the same sign and underflow gives 0, yet the smallest subnormal
  // is still reached. A huge exponent overflows even a small mantissa, but leaves a zero mantissa
  // at 0.
  EXPECT_EQ(ReadNumber("1e309"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("1e-400"), 0.0);
  EXPECT_EQ(ReadNumber("0.0001e99999999999999999999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("4.9e-324"), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(ReadNumber("0e999999"), 0.0);
}
