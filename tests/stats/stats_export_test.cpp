// The CSV as an Italian spreadsheet opens it and the JSON of the command-line tool.
#include <gtest/gtest.h>

#include "stats/stats_export.hpp"

namespace sortilux {
namespace {

// A two-row ambo result for ROMA shared by the CSV and JSON tests. The second row copies the first
// and changes only its numbers and counts, so both rows show the same expected frequency.
StatsResult Sample() {
  StatsResult r;
  r.wheel = 7;  // ROMA
  r.sorte = Sorte::Ambo;
  r.from = 3;
  r.to = 1200;
  r.draws = 1190;
  StatsRow a;
  a.numbers = {5, 12};
  a.size = 2;
  a.frequency = 4;
  // Ten ambi in a draw of five, out of the 4005 ambi of 90 numbers.
  a.expected_frequency = 1190 * 10.0 / 4005.0;  // 2.9712...
  a.current_delay = 17;
  a.max_delay = 1105;
  a.average_delay = 237.2;
  StatsRow b = a;
  b.numbers = {44, 90};
  b.frequency = 0;
  b.current_delay = b.max_delay = 1190;
  b.average_delay = 1190;
  r.rows = {a, b};
  return r;
}

TEST(StatsExport, CsvForAnItalianSpreadsheet) {
  const std::string csv = StatsCsv(Sample());
  // Semicolons between fields, comma decimals with two places, numbers padded to two digits, CRLF
  // line ends, and one Numero column per number of the ambo.
  EXPECT_EQ(csv,
            "\xEF\xBB\xBF"
            "Numero 1;Numero 2;Frequenza;Attesa;Ritardo attuale;Ritardo massimo;Ritardo medio\r\n"
            "05;12;4;2,97;17;1105;237,20\r\n"
            "44;90;0;2,97;1190;1190;1190,00\r\n");

  // With Sorte::Estratto the header has a single Numero column. 7 × 5 / 90 = 0.388... prints as
  // 0,39, 5 / 3 prints as 1,67, and the unset current delay prints as 0.
  StatsRow one;
  one.numbers = {7, 0};
  one.frequency = 2;
  one.expected_frequency = 7 * 5.0 / 90.0;
  one.max_delay = 4;
  one.average_delay = 5.0 / 3.0;
  const std::vector<StatsRow> rows = {one};
  // This form takes the sorte, group kind and rows directly, and its output here begins straight
  // with the header.
  EXPECT_EQ(StatsCsv(Sorte::Estratto, GroupKind::None, rows, false),
            "Numero;Frequenza;Attesa;Ritardo attuale;Ritardo massimo;Ritardo medio\r\n"
            "07;2;0,39;0;4;1,67\r\n");
}

TEST(StatsExport, Json) {
  // Wheel 7 prints as ROMA, and decimals use a point with two places. Each row sits on its own
  // line, indented by two spaces.
  EXPECT_EQ(StatsJson(Sample()),
            "{\"wheel\": \"ROMA\", \"sorte\": \"ambo\", \"from\": 3, \"to\": 1200, \"draws\": 1190, \"rows\": [\n"
            "  {\"numbers\": [5, 12], \"frequency\": 4, \"expected_frequency\": 2.97, \"current_delay\": 17, "
            "\"max_delay\": 1105, \"average_delay\": 237.20},\n"
            "  {\"numbers\": [44, 90], \"frequency\": 0, \"expected_frequency\": 2.97, \"current_delay\": 1190, "
            "\"max_delay\": 1190, \"average_delay\": 1190.00}\n"
            "]}\n");

  // A default result: kAllCityWheels prints as TUTTE, the sorte defaults to estratto, and an empty
  // row list stays on the first line as [].
  StatsResult empty;
  empty.wheel = kAllCityWheels;
  EXPECT_EQ(StatsJson(empty),
            "{\"wheel\": \"TUTTE\", \"sorte\": \"estratto\", \"from\": 0, \"to\": 0, \"draws\": 0, \"rows\": []}\n");
  // The unset second slot, 0, does not appear in the numbers array.
  StatsRow single;
  single.numbers = {9, 0};
  empty.rows = {single};
  EXPECT_NE(StatsJson(empty).find("{\"numbers\": [9], \"frequency\": 0, \"expected_frequency\": 0.00,"),
            std::string::npos);
}

// A set of three, and the decina 1-10 and the cadenza 0 of a group query.
StatsRow Terno() {
  StatsRow r;
  r.numbers = {3, 45, 90};
  r.size = 3;
  r.frequency = 1;
  r.expected_frequency = 0.25;
  r.current_delay = 300;
  r.max_delay = 4000;
  r.average_delay = 2500.5;
  return r;
}
// Fills a row with a group's members and sets counts that are the same for every group, so rows
// differ only in label and numbers.
StatsRow Group(GroupKind kind, int index) {
  StatsRow r;
  const std::vector<int> members = GroupMembers(kind, index);
  std::copy(members.begin(), members.end(), r.numbers.begin());
  r.size = static_cast<std::uint8_t>(members.size());
  r.group = kind;
  r.group_index = static_cast<std::uint8_t>(index);
  r.numbers_out = 412;
  r.frequency = 350;
  r.expected_frequency = 347.123;
  r.current_delay = 2;
  r.max_delay = 9;
  r.average_delay = 1.1;
  return r;
}

TEST(StatsExport, TerniGroupsAndPositions) {
  const std::vector<StatsRow> terni = {Terno()};
  // Three number columns for a terno; 2500.5 prints as 2500,50.
  EXPECT_EQ(StatsCsv(Sorte::Terno, GroupKind::None, terni, false),
            "Numero 1;Numero 2;Numero 3;Frequenza;Attesa;Ritardo attuale;Ritardo massimo;Ritardo medio\r\n"
            "03;45;90;1;0,25;300;4000;2500,50\r\n");
  const std::vector<StatsRow> groups = {Group(GroupKind::Decina, 0), Group(GroupKind::Cadenza, 0),
                                        Group(GroupKind::Figura, 8)};
  // Each row is labelled by its own kind and index even though Decina is passed. Decina index 0
  // reads 1-10, cadenza index 0 reads 0, and figura index 8 reads 9, each with its members from
  // GroupMembers.
  EXPECT_EQ(StatsCsv(Sorte::Estratto, GroupKind::Decina, groups, false),
            "Gruppo;Numeri;Numeri usciti;Frequenza;Attesa;Ritardo attuale;Ritardo massimo;Ritardo medio\r\n"
            "decina 1-10;01 02 03 04 05 06 07 08 09 10;412;350;347,12;2;9;1,10\r\n"
            "cadenza 0;10 20 30 40 50 60 70 80 90;412;350;347,12;2;9;1,10\r\n"
            "figura 9;09 18 27 36 45 54 63 72 81 90;412;350;347,12;2;9;1,10\r\n");

  StatsResult r;
  r.wheel = 0;
  r.sorte = Sorte::Terno;
  r.from = 1;
  r.to = 10;
  r.draws = 10;
  r.rows = terni;
  EXPECT_EQ(StatsJson(r),
            "{\"wheel\": \"BARI\", \"sorte\": \"terno\", \"from\": 1, \"to\": 10, \"draws\": 10, \"rows\": [\n"
            "  {\"numbers\": [3, 45, 90], \"frequency\": 1, \"expected_frequency\": 0.25, \"current_delay\": 300, "
            "\"max_delay\": 4000, \"average_delay\": 2500.50}\n"
            "]}\n");
  r.sorte = Sorte::Estratto;
  r.group = GroupKind::Cadenza;
  r.rows = {Group(GroupKind::Cadenza, 0)};
  // A group query adds a group key after sorte. In JSON a row's group is only its label, 0,
  // without the kind, and numbers_out follows the numbers.
  EXPECT_EQ(StatsJson(r),
            "{\"wheel\": \"BARI\", \"sorte\": \"estratto\", \"group\": \"cadenza\", \"from\": 1, \"to\": 10, "
            "\"draws\": 10, \"rows\": [\n"
            "  {\"group\": \"0\", \"numbers\": [10, 20, 30, 40, 50, 60, 70, 80, 90], \"numbers_out\": 412, "
            "\"frequency\": 350, \"expected_frequency\": 347.12, \"current_delay\": 2, \"max_delay\": 9, "
            "\"average_delay\": 1.10}\n"
            "]}\n");
  // Nine bytes: the three leading bytes also seen in the first CSV test, then the six letters of
  // Gruppo.
  EXPECT_EQ(StatsCsv(r).substr(0, 9), "\xEF\xBB\xBFGruppo");
  r.group = GroupKind::None;
  r.position = 4;
  r.rows.clear();
  // With no group and a position set, the position key takes the place the group key had, and no
  // rows give [].
  EXPECT_EQ(StatsJson(r),
            "{\"wheel\": \"BARI\", \"sorte\": \"estratto\", \"position\": 4, \"from\": 1, \"to\": 10, "
            "\"draws\": 10, \"rows\": []}\n");
}

TEST(StatsExport, Decimals) {
  // Always two decimals, with the separator the caller passes.
  EXPECT_EQ(StatsDecimal(17.0, ','), "17,00");
  EXPECT_EQ(StatsDecimal(0.125, '.'), "0.12");  // the exact binary half, to even
  EXPECT_EQ(StatsDecimal(409.1666, '.'), "409.17");
  EXPECT_EQ(StatsDecimal(1234567.891, ','), "1234567,89");  // no thousands separator
}

// ReadableDecimal groups thousands with points and puts a comma before the requested decimals.
// -0.001 rounds to zero and loses its sign, and 0.125 rounds to even as StatsDecimal does.
TEST(StatsExport, ReadableFiguresGroupTheThousands) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0, 0, "0"},           {999, 0, "999"},          {3474, 0, "3.474"},       {117480, 0, "117.480"},
      {2118760, 0, "2.118.760"}, {11748.04, 1, "11.748,0"}, {-1234.56, 2, "-1.234,56"}, {-0.001, 2, "0,00"},
      {0.125, 2, "0,12"},    {123456.5, 1, "123.456,5"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadableDecimal(c.value, c.decimals), c.text) << c.value;
  // ReadableCount groups whole numbers the same way and keeps a leading minus.
  EXPECT_EQ(ReadableCount(6367), "6.367");
  EXPECT_EQ(ReadableCount(-1000000), "-1.000.000");
  EXPECT_EQ(ReadableCount(12), "12");
}

}  // namespace
}  // namespace sortilux
