// The CSV as an Italian spreadsheet opens it and the JSON of the command-line tool.
#include <gtest/gtest.h>

#include "stats/stats_export.hpp"

namespace sortilux {
namespace {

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
  EXPECT_EQ(csv,
            "\xEF\xBB\xBF"
            "Numero 1;Numero 2;Frequenza;Attesa;Ritardo attuale;Ritardo massimo;Ritardo medio\r\n"
            "05;12;4;2,97;17;1105;237,20\r\n"
            "44;90;0;2,97;1190;1190;1190,00\r\n");

  StatsRow one;
  one.numbers = {7, 0};
  one.frequency = 2;
  one.expected_frequency = 7 * 5.0 / 90.0;
  one.max_delay = 4;
  one.average_delay = 5.0 / 3.0;
  const std::vector<StatsRow> rows = {one};
  EXPECT_EQ(StatsCsv(Sorte::Estratto, rows, false),
            "Numero;Frequenza;Attesa;Ritardo attuale;Ritardo massimo;Ritardo medio\r\n"
            "07;2;0,39;0;4;1,67\r\n");
}

TEST(StatsExport, Json) {
  EXPECT_EQ(StatsJson(Sample()),
            "{\"wheel\": \"ROMA\", \"sorte\": \"ambo\", \"from\": 3, \"to\": 1200, \"draws\": 1190, \"rows\": [\n"
            "  {\"numbers\": [5, 12], \"frequency\": 4, \"expected_frequency\": 2.97, \"current_delay\": 17, "
            "\"max_delay\": 1105, \"average_delay\": 237.20},\n"
            "  {\"numbers\": [44, 90], \"frequency\": 0, \"expected_frequency\": 2.97, \"current_delay\": 1190, "
            "\"max_delay\": 1190, \"average_delay\": 1190.00}\n"
            "]}\n");

  StatsResult empty;
  empty.wheel = kAllCityWheels;
  EXPECT_EQ(StatsJson(empty),
            "{\"wheel\": \"TUTTE\", \"sorte\": \"estratto\", \"from\": 0, \"to\": 0, \"draws\": 0, \"rows\": []}\n");
  StatsRow single;
  single.numbers = {9, 0};
  empty.rows = {single};
  EXPECT_NE(StatsJson(empty).find("{\"numbers\": [9], \"frequency\": 0, \"expected_frequency\": 0.00,"),
            std::string::npos);
}

TEST(StatsExport, Decimals) {
  EXPECT_EQ(StatsDecimal(17.0, ','), "17,00");
  EXPECT_EQ(StatsDecimal(0.125, '.'), "0.12");  // the exact binary half, to even
  EXPECT_EQ(StatsDecimal(409.1666, '.'), "409.17");
  EXPECT_EQ(StatsDecimal(1234567.891, ','), "1234567,89");  // no thousands separator
}

}  // namespace
}  // namespace sortilux
