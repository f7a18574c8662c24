// sortilux-cli stats on a small archive counted by hand: numbers in one position, sets
// of three and groups, and the options that do not go together.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "cli_run.hpp"
#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"
#include "stats/stats_export.hpp"
#include "test_support.hpp"

namespace sortilux {
namespace {

using testing::CliResult;
using testing::DrawNumbersList;

// Reads a JSON array of numbers into a list. A value that is not an array gives an empty list, so
// a missing key fails the comparison instead of throwing.
QList<int> Ints(const QJsonValue& v) {
  QList<int> list;
  for (const auto& x : v.toArray()) list << x.toInt();
  return list;
}

// Each test gets its own temporary folder holding the eight-record archive written in SetUp, and
// Run points the tool at it.
class StatsCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // BARI in extraction order; the fourth record has only CAGLIARI.
    const std::array<int, 5> bari[] = {{10, 11, 12, 13, 14}, {20, 10, 21, 22, 23}, {30, 31, 10, 32, 33},
                                       {0, 0, 0, 0, 0},      {44, 45, 46, 47, 10}, {50, 51, 7, 52, 53},
                                       {10, 54, 55, 56, 57}, {60, 61, 62, 63, 7}};
    std::vector<std::string> records;
    for (int i = 0; i < 8; ++i) {
      // Zero-initialised, so every wheel other than BARI stays all zeros except on the fourth
      // record. The tests count that record's all-zero BARI row as no draw: seven BARI draws, but
      // eight for TUTTE.
      DrawNumbersList d{};
      d[0] = bari[i];
      // Only the fourth record gets a second wheel. Its 7 is the one appearance outside BARI, and
      // it feeds the TUTTE cadenza counts.
      if (i == 3) d[1] = {7, 40, 41, 42, 43};
      // Dates follow the loop, so records one to eight are in date order.
      records.push_back(testing::MakeRecord(testing::DateFor(i + 1), d));
    }
    testing::WriteArchive(dir.path(), records);
  }
  CliResult Run(std::vector<std::string> args) {
    // Puts the archive option and the stats subcommand first, so tests pass only the stats
    // options. The path is the same one the Groups test loads directly.
    args.insert(args.begin(), {"--archive", (dir.path() / "dati" / "estraz05").string(), "stats"});
    return testing::RunCliInProcess(args, dir.path());
  }
  testing::TempDir dir;
};

TEST_F(StatsCliTest, NumbersInOnePosition) {
  const QJsonObject r = Run({"--wheel", "bari", "--sorte", "estratto", "--position", "1", "--by", "frequency"}).Json();
  EXPECT_EQ(r["wheel"].toString(), "BARI");
  EXPECT_EQ(r["sorte"].toString(), "estratto");
  EXPECT_EQ(r["position"].toInt(), 1);
  EXPECT_FALSE(r.contains("group"));
  // Seven, not eight: the fourth record's all-zero BARI row is not counted.
  EXPECT_EQ(r["draws"].toInt(), 7);
  const QJsonArray rows = r["rows"].toArray();
  ASSERT_EQ(rows.size(), 90);
  // 10 first in wheel draws 1 and 6, then 20, 30, 44, 50, 60 once each.
  const QJsonObject ten = rows[0].toObject();
  EXPECT_EQ(Ints(ten["numbers"]), QList<int>{10});
  EXPECT_EQ(ten["frequency"].toInt(), 2);
  // Only draw 7 has passed since draw 6, and draws 2 to 5 form the longest gap, of four.
  EXPECT_EQ(ten["current_delay"].toInt(), 1);
  EXPECT_EQ(ten["max_delay"].toInt(), 4);
  EXPECT_DOUBLE_EQ(ten["expected_frequency"].toDouble(), 0.08);  // 7 / 90
  // Among the five numbers tied at one, 20 comes first.
  EXPECT_EQ(Ints(rows[1].toObject()["numbers"]), QList<int>{20});
  // Without --position the key is absent altogether.
  EXPECT_FALSE(Run({"--wheel", "bari", "--sorte", "estratto"}).Json().contains("position"));
}

TEST_F(StatsCliTest, SetsOfThree) {
  const QJsonObject r = Run({"--wheel", "BARI", "--sorte", "terno", "--by", "frequency", "--top", "3"}).Json();
  EXPECT_EQ(r["sorte"].toString(), "terno");
  const QJsonArray rows = r["rows"].toArray();
  ASSERT_EQ(rows.size(), 3);
  // Every set of three out came out once: the first of them in number order.
  const QList<QList<int>> want = {{7, 50, 51}, {7, 50, 52}, {7, 50, 53}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Ints(rows[i].toObject()["numbers"]), want[i]);
    EXPECT_EQ(rows[i].toObject()["frequency"].toInt(), 1);
    // All three sets come from the sixth record, the fifth counted BARI draw, and two draws follow
    // it.
    EXPECT_EQ(rows[i].toObject()["current_delay"].toInt(), 2);
  }
  const QJsonObject all = Run({"--wheel", "TUTTE", "--sorte", "terno"}).Json();
  // The fourth record counts here because its CAGLIARI row is not empty.
  EXPECT_EQ(all["draws"].toInt(), 8);
  // Every set of three is listed, out or not: 90 × 89 × 88 / 6 = 117480 rows, the last being the
  // highest.
  EXPECT_EQ(all["rows"].toArray().size(), 117480);
  EXPECT_EQ(Ints(all["rows"].toArray()[117479].toObject()["numbers"]), (QList<int>{88, 89, 90}));
}

TEST_F(StatsCliTest, Groups) {
  const CliResult json = Run({"--wheel", "BARI", "--group", "decina"});
  ASSERT_EQ(json.code, 0) << json.err;
  const QJsonObject r = json.Json();
  EXPECT_EQ(r["group"].toString(), "decina");
  EXPECT_FALSE(r.contains("position"));
  const QJsonArray rows = r["rows"].toArray();
  // Nine decine of ten numbers each; index 5 is the sixth, 51-60.
  ASSERT_EQ(rows.size(), 9);
  const QJsonObject fifties = rows[5].toObject();  // 51 52 53, 54 .. 57, 60
  EXPECT_EQ(fifties["group"].toString(), "51-60");
  EXPECT_EQ(Ints(fifties["numbers"]), (QList<int>{51, 52, 53, 54, 55, 56, 57, 58, 59, 60}));
  // numbers_out counts 51, 52, 53, 54, 55, 56, 57 and 60, and frequency counts the three draws
  // holding them. The last draw has 60, so current_delay is 0, and the first four draws form the
  // gap of 4.
  EXPECT_EQ(fifties["numbers_out"].toInt(), 8);
  EXPECT_EQ(fifties["frequency"].toInt(), 3);
  EXPECT_EQ(fifties["current_delay"].toInt(), 0);
  EXPECT_EQ(fifties["max_delay"].toInt(), 4);

  // The groups by their longest delay, and as the window's export.
  const QJsonObject figures = Run({"--wheel", "BARI", "--group", "FIGURA", "--by", "max-delay", "--top", "1"}).Json();
  // 13, 22, 31, then four without; the figure 7 also waited four times, but comes later.
  EXPECT_EQ(figures["rows"].toArray()[0].toObject()["group"].toString(), "4");
  // The command's CSV must match, byte for byte, the library export of a query that sets only the
  // group.
  const CliResult csv = Run({"--wheel", "TUTTE", "--group", "cadenza", "--format", "csv"});
  ASSERT_EQ(csv.code, 0) << csv.err;
  const auto table = DrawTable::Load(dir.path() / "dati" / "estraz05");
  StatsQuery query;
  query.group = GroupKind::Cadenza;
  EXPECT_EQ(csv.out, StatsCsv(ComputeStats(*table, query)));
  // Cadenza 7 over all wheels: 7 in records 4, 6 and 8, 47 in record 5 and 57 in record 7. That
  // makes five numbers out in five draws.
  EXPECT_NE(csv.out.find("\r\ncadenza 7;07 17 27 37 47 57 67 77 87;5;5;"), std::string::npos) << csv.out;
}

// Covers --position with a sorte other than estratto or with no explicit sorte, and a position
// outside 1 to 5, fractional or missing. Also covers --group with --sorte or --position, an
// unknown, empty or missing group name, and an unknown sorte.
TEST_F(StatsCliTest, OptionsThatDoNotGoTogetherAreUsageErrors) {
  const std::vector<std::string> wrong[] = {
      {"--wheel", "BARI", "--sorte", "ambo", "--position", "2"},
      {"--wheel", "BARI", "--sorte", "terno", "--position", "1"},
      {"--wheel", "BARI", "--position", "1"},
      {"--wheel", "BARI", "--sorte", "estratto", "--position", "0"},
      {"--wheel", "BARI", "--sorte", "estratto", "--position", "6"},
      {"--wheel", "BARI", "--sorte", "estratto", "--position", "-1"},
      {"--wheel", "BARI", "--sorte", "estratto", "--position", "1.5"},
      {"--wheel", "BARI", "--sorte", "estratto", "--position"},
      {"--wheel", "BARI", "--group", "decina", "--sorte", "estratto"},
      {"--wheel", "BARI", "--sorte", "ambo", "--group", "cadenza"},
      {"--wheel", "BARI", "--group", "figura", "--position", "3"},
      {"--wheel", "BARI", "--group", "decine"},
      {"--wheel", "BARI", "--group", ""},
      {"--wheel", "BARI", "--group"},
      {"--wheel", "BARI", "--sorte", "quaterna"},
  };
  for (const auto& args : wrong) {
    const CliResult r = Run(args);
    SCOPED_TRACE(::testing::PrintToString(args));
    // Each case must be a usage error: exit code 2, nothing on standard output and exactly one
    // line on standard error.
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // One case of each kind checks that the message names the option, the allowed range or the
  // allowed group names.
  EXPECT_NE(Run(wrong[0]).err.find("--position"), std::string::npos);
  EXPECT_NE(Run(wrong[4]).err.find("da 1 a 5"), std::string::npos);
  EXPECT_NE(Run(wrong[8]).err.find("--group"), std::string::npos);
  EXPECT_NE(Run(wrong[11]).err.find("decina, cadenza o figura"), std::string::npos);
}

}  // namespace
}  // namespace sortilux
