// sortilux-cli sistema: the JSON and CSV it prints, the spoglio over a small archive
// written by the test, and the command lines it refuses.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.hpp"
#include "test_support.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

class SistemaCliTest : public ::testing::Test {
 protected:
  CliResult Run(std::vector<std::string> args) const {
    args.insert(args.begin(), "sistema");
    return RunCliInProcess(args, dir.path(), {(dir.path() / "data").string(), dir.path().string()});
  }
  TempDir dir;
};

std::vector<std::vector<int>> Columns(const QJsonValue& value) {
  std::vector<std::vector<int>> columns;
  for (const auto& column : value.toArray()) {
    std::vector<int> numbers;
    for (const auto& n : column.toArray()) numbers.push_back(n.toInt());
    columns.push_back(numbers);
  }
  return columns;
}

TEST_F(SistemaCliTest, JsonHasTheKeysInOrder) {
  const CliResult r = Run({"--numbers", "10,9,8,7,6,5,4,3,2,1", "--if", "3"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject o = r.Json();
  EXPECT_EQ(o.keys().size(), 9);
  std::size_t at = 0;
  for (const char* key : {"\"numbers\"", "\"size\"", "\"guarantee\"", "\"if\"", "\"full\"", "\"columns\"",
                          "\"lower_bound\"", "\"verified\"", "\"outcomes\""}) {
    const std::size_t found = r.out.find(key);
    ASSERT_NE(found, std::string::npos) << key;
    EXPECT_GT(found, at) << key;
    at = found;
  }
  EXPECT_EQ(o["numbers"].toArray().size(), 10);
  EXPECT_EQ(o["numbers"].toArray().first().toInt(), 1);
  EXPECT_EQ(o["size"].toInt(), 5);
  EXPECT_EQ(o["guarantee"].toInt(), 2);
  EXPECT_EQ(o["if"].toInt(), 3);
  EXPECT_FALSE(o["full"].toBool());
  EXPECT_TRUE(o["lower_bound"].isNull());
  EXPECT_TRUE(o["verified"].toBool());
  // Two disjoint cinquine, ascending, the list in order.
  const auto columns = Columns(o["columns"]);
  ASSERT_EQ(columns.size(), 2u);
  std::vector<int> all = columns[0];
  all.insert(all.end(), columns[1].begin(), columns[1].end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_LT(columns[0], columns[1]);

  const QJsonArray outcomes = o["outcomes"].toArray();
  ASSERT_EQ(outcomes.size(), 16);  // m = 0 once, then min(m, 5) sorti for m = 1..5
  const QJsonObject none = outcomes[0].toObject();
  EXPECT_EQ(none["m"].toInt(), 0);
  EXPECT_EQ(none["sorte"].toInt(), 0);
  EXPECT_EQ(none["least"].toInt(), 0);
  const QJsonObject threeAmbo = outcomes[5].toObject();  // m = 3, ambo: always one column
  EXPECT_EQ(threeAmbo["m"].toInt(), 3);
  EXPECT_EQ(threeAmbo["sorte"].toInt(), 2);
  EXPECT_EQ(threeAmbo["least"].toInt(), 1);
  EXPECT_EQ(threeAmbo["most"].toInt(), 1);
  EXPECT_NEAR(threeAmbo["chance"].toDouble(), 120.0 * 3160 / 43949268, 1e-15);  // C(10,3) C(80,2) / C(90,5)
}

TEST_F(SistemaCliTest, DefaultsIntegralAndTheSameSeed) {
  const QJsonObject plane = Run({"--numbers", "1,2,3,4,5,6,7,8,9,10,11,12,13", "--size", "4"}).Json();
  EXPECT_EQ(plane["columns"].toArray().size(), 13);
  EXPECT_EQ(plane["lower_bound"].toInt(), 13);
  EXPECT_EQ(plane["if"].toInt(), 2);

  const QJsonObject full = Run({"--numbers", "6,5,4,3,2,1", "--size", "3", "--full"}).Json();
  EXPECT_TRUE(full["full"].toBool());
  const auto columns = Columns(full["columns"]);
  ASSERT_EQ(columns.size(), 20u);
  EXPECT_EQ(columns.front(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(columns[1], (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(columns.back(), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(full["lower_bound"].toInt(), 6);  // Schönheim of 6 in terzine, ambo

  // A search that uses its whole second gives the same columns twice.
  const std::vector<std::string> args = {"--numbers", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20",
                                         "--guarantee", "3", "--seconds", "1", "--seed", "5"};
  const CliResult first = Run(args);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(Run(args).out, first.out);
}

// Draw 1 (7 gen 1939): BARI 1 2 40 50 60; draw 2: BARI 4 5 6 70 80, ROMA 1 2 3 42 52.
void WriteSmallArchive(const fs::path& folder) {
  DrawNumbersList first{}, second{};
  for (int w = 0; w < 11; ++w) {
    first[w] = {11 + w, 21 + w, 31 + w, 43 + w, 53 + w};
    second[w] = first[w];
  }
  first[0] = {40, 2, 1, 60, 50};
  second[0] = {80, 4, 5, 6, 70};
  second[7] = {1, 2, 3, 42, 52};
  WriteArchive(folder, {MakeRecord("07gen1939", first), MakeRecord("14gen1939", second)});
}

TEST_F(SistemaCliTest, HistoryOnAWheelAndOnTutte) {
  WriteSmallArchive(dir.path());
  // Three numbers in terzine, ambo: the one column 1 2 3.
  const std::vector<std::string> base = {"--numbers", "3,2,1", "--size", "3", "--history"};
  std::vector<std::string> bari = base;
  bari.insert(bari.end(), {"--wheel", "BARI"});
  const QJsonObject o = Run(bari).Json();
  ASSERT_EQ(Columns(o["columns"]), (std::vector<std::vector<int>>{{1, 2, 3}}));
  const QJsonObject h = o["history"].toObject();
  EXPECT_EQ(h["draws"].toInt(), 2);
  EXPECT_EQ(h["won_draws"].toInt(), 1);
  EXPECT_DOUBLE_EQ(h["spent"].toDouble(), 2);
  EXPECT_DOUBLE_EQ(h["won_gross"].toDouble(), 83.33);  // an ambo of a terzina: 250 / 3, in cents
  EXPECT_DOUBLE_EQ(h["won_net"].toDouble(), 76.67);
  EXPECT_DOUBLE_EQ(h["balance"].toDouble(), 74.67);
  // Percentages to the cent, as money.
  EXPECT_EQ(h["return_percent"].toDouble(), 3833.33);  // 250 / 3 x 0.92 / 2 x 100
  EXPECT_EQ(h["expected_return_percent"].toDouble(), 57.43);  // 92 x 2500 / 4005
  const QJsonArray wins = h["wins"].toArray();
  ASSERT_EQ(wins.size(), 1);
  const QJsonObject win = wins[0].toObject();
  EXPECT_EQ(win["draw"].toInt(), 1);
  EXPECT_EQ(win["date"].toString(), "1939-01-07");
  EXPECT_EQ(win["wheel"].toString(), "BARI");
  EXPECT_EQ(win["sorte"].toInt(), 2);
  EXPECT_EQ(win["winning_columns"].toInt(), 1);
  EXPECT_DOUBLE_EQ(win["gross"].toDouble(), 83.33);
  EXPECT_EQ(win["columns"].toArray(), QJsonArray({1}));  // a small system: listed

  std::vector<std::string> tutte = base;
  tutte.insert(tutte.end(), {"--wheel", "tutte", "--from", "2", "--to", "2"});
  const QJsonObject all = Run(tutte).Json()["history"].toObject();
  EXPECT_EQ(all["draws"].toInt(), 1);
  EXPECT_DOUBLE_EQ(all["spent"].toDouble(), 1);
  EXPECT_DOUBLE_EQ(all["won_gross"].toDouble(), 25);  // three ambi on ROMA, a tenth
  EXPECT_EQ(all["wins"].toArray().size(), 1);

  tutte.insert(tutte.end(), {"--format", "csv"});
  EXPECT_EQ(Run(tutte).out,
            "\xEF\xBB\xBF"
            "Estrazione;Data;Ruota;Sorte;Colonne vincenti;Vincita lorda;Colonne\r\n"
            "2;1939-01-14;ROMA;ambo;1;25,00;1\r\n");
}

// Above 100 columns the wins give their counts, and the columns only when asked for;
// asked for, a list too long to print is refused.
TEST_F(SistemaCliTest, WinningColumnsListedWhenSmallOrAskedFor) {
  // Draws 1..16 with 1 2 3 4 5 on BARI, the other wheels apart.
  DrawNumbersList numbers{};
  for (int w = 0; w < 11; ++w) numbers[w] = {11 + w, 21 + w, 31 + w, 43 + w, 53 + w};
  numbers[0] = {1, 2, 3, 4, 5};
  WriteArchive(dir.path(), std::vector<std::string>(16, MakeRecord("07gen1939", numbers)));
  // The integral of 1..8 in terzine: 56 columns, all but 6 7 8 (the last) with an
  // estratto among 1..5.
  const std::vector<std::string> small = {"--numbers", "1,2,3,4,5,6,7,8", "--size", "3", "--full", "--guarantee", "1",
                                          "--history", "--wheel", "BARI", "--to", "1"};
  const QJsonObject first = Run(small).Json()["history"].toObject()["wins"].toArray()[0].toObject();
  EXPECT_EQ(first["winning_columns"].toInt(), 55);
  EXPECT_EQ(first["columns"].toArray().size(), 55);
  EXPECT_EQ(first["columns"].toArray().last().toInt(), 55);

  // The integral of 1..12 in terzine: 220 columns, all but the C(7, 3) = 35 of 6..12 win.
  std::vector<std::string> large = small;
  large[1] = "1,2,3,4,5,6,7,8,9,10,11,12";
  const QJsonObject counted = Run(large).Json()["history"].toObject()["wins"].toArray()[0].toObject();
  EXPECT_EQ(counted["winning_columns"].toInt(), 185);
  EXPECT_FALSE(counted.contains("columns"));
  large.push_back("--win-columns");
  EXPECT_EQ(Run(large).Json()["history"].toObject()["wins"].toArray()[0].toObject()["columns"].toArray().size(), 185);
  large.insert(large.end(), {"--format", "csv"});
  const std::string csv = Run(large).out;
  EXPECT_NE(csv.find("Colonne vincenti;Vincita lorda;Colonne\r\n1;1939-01-07;BARI;estratto;185;"), std::string::npos);

  // 40 numbers in cinquine: 333,376 columns win an estratto in each of the 16 draws.
  std::string forty;
  for (int n = 1; n <= 40; ++n) forty += (n > 1 ? "," : "") + std::to_string(n);
  std::vector<std::string> huge = {"--numbers", forty, "--full", "--guarantee", "1", "--history", "--wheel", "BARI",
                                   "--format", "csv"};
  const CliResult counts = Run(huge);
  ASSERT_EQ(counts.code, 0) << counts.err;
  EXPECT_NE(counts.out.find("\r\n16;1939-01-07;BARI;estratto;333376;"), std::string::npos);
  huge.push_back("--win-columns");
  const CliResult refused = Run(huge);
  EXPECT_EQ(refused.code, 1);
  EXPECT_TRUE(refused.out.empty());
  EXPECT_NE(refused.err.find("5.334.016"), std::string::npos) << refused.err;
}

// The sistema condizionato: the kept columns, the filters as given, no guarantee, the
// coverage and the chance; the spoglio plays the kept columns only.
TEST_F(SistemaCliTest, FilteredIntegralWithItsPrice) {
  WriteSmallArchive(dir.path());
  // 1..5 in terzine without consecutive numbers: only 1 3 5 of the 10.
  const std::vector<std::string> args = {"--numbers", "5,4,3,2,1", "--size", "3", "--full",
                                         "--filter", " Consecutivi = 0-0 ", "--filter", "pari=0-1"};
  const CliResult r = Run(args);
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject o = r.Json();
  std::size_t at = 0;
  for (const char* key : {"\"numbers\"", "\"guarantee\": null", "\"if\": null", "\"full\": false", "\"filters\"",
                          "\"integral_columns\"", "\"columns\"", "\"outcomes\"", "\"coverage\"", "\"chance\": ["}) {
    const std::size_t found = r.out.find(key);
    ASSERT_NE(found, std::string::npos) << key;
    EXPECT_GT(found, at) << key;
    at = found;
  }
  EXPECT_EQ(o["filters"].toArray(), QJsonArray({"Consecutivi = 0-0", "pari=0-1"}));
  EXPECT_EQ(o["integral_columns"].toInt(), 10);
  EXPECT_EQ(Columns(o["columns"]), (std::vector<std::vector<int>>{{1, 3, 5}}));
  EXPECT_FALSE(o["verified"].toBool());
  // Ambo with 3 of 1..5 out: 7 of the 10 ways meet two of 1 3 5 (counted by hand).
  const QJsonArray coverage = o["coverage"].toArray();
  ASSERT_EQ(coverage.size(), 12);  // sorte 1..3, m = sorte..5
  EXPECT_NE(r.out.find("{\"sorte\": 2, \"m\": 3, \"percent\": 70.00}"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("{\"sorte\": 1, \"m\": 1, \"percent\": 60.00}"), std::string::npos);
  // The terno of the one column: C(87, 2) = 3,741 draws in C(90, 5); the integral's
  // 10 x 3,570 + 5 x 85 + 1 = 36,126 (three or more of the five out).
  EXPECT_NE(r.out.find("{\"sorte\": 3, \"percent\": 0.0085, \"integral_percent\": 0.0822}"), std::string::npos)
      << r.out;
  EXPECT_EQ(o["chance"].toArray().size(), 3);
  EXPECT_EQ(o["outcomes"].toArray()[5].toObject()["least"].toInt(), 0);  // m = 3, ambo: 2 4 5 win nothing

  // Draw 1 has 1 and 2 on BARI: the integral wins an ambo, 1 3 5 does not.
  std::vector<std::string> history = args;
  history.insert(history.end(), {"--history", "--wheel", "BARI"});
  const QJsonObject h = Run(history).Json()["history"].toObject();
  EXPECT_DOUBLE_EQ(h["spent"].toDouble(), 2);
  EXPECT_EQ(h["won_draws"].toInt(), 0);
  history.insert(history.end(), {"--format", "csv"});
  EXPECT_EQ(Run(history).out.find("\r\n1;"), std::string::npos);
  std::vector<std::string> csv = args;
  csv.insert(csv.end(), {"--format", "csv"});
  EXPECT_EQ(Run(csv).out, "\xEF\xBB\xBF" "Colonna;Numero 1;Numero 2;Numero 3\r\n1;01;03;05\r\n");

  // Nothing passes: said, exit 1, no system.
  const CliResult none = Run({"--numbers", "1,2,3,4,5", "--size", "3", "--full", "--filter", "somma=100-200"});
  EXPECT_EQ(none.code, 1);
  EXPECT_TRUE(none.out.empty());
  EXPECT_NE(none.err.find("nessuna colonna delle 10"), std::string::npos) << none.err;
}

TEST_F(SistemaCliTest, CsvIsOneLinePerColumn) {
  const CliResult r = Run({"--numbers", "5,40,7", "--size", "2", "--full", "--format", "csv"});
  EXPECT_EQ(r.out,
            "\xEF\xBB\xBF"
            "Colonna;Numero 1;Numero 2\r\n1;05;07\r\n2;05;40\r\n3;07;40\r\n");
}

TEST_F(SistemaCliTest, BadInputExitsTwoWithTheReason) {
  std::vector<std::string> ninety = {"--numbers", ""};
  for (int n = 1; n <= 90; ++n) ninety[1] += (n > 1 ? "," : "") + std::to_string(n);
  ninety.push_back("--full");
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--numbers", "1,2,91"}, "91"},
      {{"--numbers", "1,2,2,3"}, "ripetuto"},
      {{"--numbers", "1,2,3", "--size", "4"}, "soli 3"},
      {{"--numbers", "1,2,3,4,5", "--size", "2", "--guarantee", "3"}, "garanzia 3"},
      {{"--numbers", "1,2,3,4,5", "--size", "3", "--guarantee", "3", "--if", "2"}, "meno"},
      {ninety, "1.000.000"},
      {{"--numbers", "1,,2"}, "virgole"},
      {{"--numbers", "1,due"}, "intero"},
      {{"--size", "3"}, "--numbers"},
      {{"--numbers", "1,2,3", "--wheel", "BARI"}, "--history"},
      {{"--numbers", "1,2,3", "--win-columns"}, "--history"},
      {{"--numbers", "1,2,3", "--history"}, "--wheel"},
      {{"--numbers", "1,2,3", "--history", "--wheel", "LONDRA"}, "LONDRA"},
      {{"--numbers", "1,2,3", "--seconds", "-1"}, "3600"},
      {{"--numbers", "1,2,3", "--seed", "-4"}, "negativo"},
      {{"--numbers", "1,2,3", "--format", "xml"}, "xml"},
      {{"--numbers", "1,2,3", "--colour"}, "--colour"},
      {{"--numbers", "1,2,3,4", "--size", "2", "--filter", "pari=1-1"}, "--filter vale con --full"},
      {{"--numbers", "1,2,3,4", "--size", "2", "--full", "--filter", "pari=1-3"}, "il conteggio 3 è fuori da 0..2"},
      {{"--numbers", "1,2,3,4", "--size", "2", "--full", "--filter", "colore=1"}, "filtro sconosciuto"},
      {{"--numbers", "1,2,3,4", "--size", "2", "--full", "--filter"}, "--filter"},
  };
  for (const Case& c : cases) {
    const CliResult r = Run(c.args);
    EXPECT_EQ(r.code, 2) << c.reason << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.reason;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
  // A missing archive is a failure, not a usage error.
  const CliResult noArchive = Run({"--numbers", "1,2,3", "--size", "2", "--history", "--wheel", "BARI"});
  EXPECT_EQ(noArchive.code, 1) << noArchive.err;
  EXPECT_TRUE(noArchive.out.empty());
}

}  // namespace
