// The tool's giocata and lab commands: their JSON and CSV layouts on small archives,
// the figures of the core rounded as documented, and their usage errors.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <string>
#include <vector>

#include "forecast/check_report.hpp"
#include "lab/families.hpp"
#include "lab/giocata.hpp"
#include "lab_cli_fixture.hpp"

namespace sortilux {
namespace {

using testing::CliResult;
using testing::ExpectKeysInOrder;
using testing::LabCliTest;
using testing::Lines;

// QJsonObject keeps its keys sorted, so this yields them alphabetically, not in the order written;
// only ExpectKeysInOrder on the raw text checks the written order.
QStringList KeysOf(const QJsonObject& o) { return o.keys(); }

TEST_F(LabCliTest, GiocataIsTheCoreRoundedToHundredths) {
  Write(testing::EightDrawRecords());
  const CliResult r = Run({"giocata", "--numbers", "7", "--wheels", "bari", "--sorte", "estratto", "--colpi", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The five money keys sit between verdict and current_delay, so the money object is written
  // nested at that point.
  ExpectKeysInOrder(r.out, {"cycles", "won", "pending", "concluded", "concluded_win_percent", "chance_percent", "z",
                            "verdict", "money", "spent", "won_gross", "won_net", "balance", "return_percent",
                            "current_delay", "max_delay", "wins"});
  const QJsonObject o = r.Json();
  // Twelve top-level members: the seventeen keys above less the five nested inside money.
  EXPECT_EQ(o.size(), 12);
  EXPECT_EQ(KeysOf(o["money"].toObject()),
            (QStringList{"balance", "return_percent", "spent", "won_gross", "won_net"}));
  // Counted by hand in giocata_test.cpp: five cycles, three won at the first colpo.
  EXPECT_EQ(o["cycles"].toInt(), 5);
  EXPECT_EQ(o["won"].toInt(), 3);
  EXPECT_EQ(o["pending"].toInt(), 0);
  EXPECT_EQ(o["concluded"].toInt(), 5);
  EXPECT_EQ(o["verdict"].toString(), "sopra il caso");
  // 100 x 0.92 x 33.69 / 7 = 442.7794...; the chance 35/324 of each cycle: 10.80 %;
  // z = (3 - 5p) / sqrt(5p (1 - p)) = 3.544...
  EXPECT_NE(r.out.find("\"concluded_win_percent\": 60.00,"), std::string::npos);
  // 100 × 35/324 = 10.802…; the trailing comma in the search proves exactly two decimals were
  // written, trailing zero included.
  EXPECT_NE(r.out.find("\"chance_percent\": 10.80,"), std::string::npos);
  EXPECT_NE(r.out.find("\"z\": 3.54,"), std::string::npos);
  // 0.92 × 3 × 11.23 = 30.9948, rounded to hundredths.
  EXPECT_NE(r.out.find("\"won_net\": 30.99,"), std::string::npos);
  // No trailing comma here: return_percent is the last key of the money object, so a line end
  // follows it.
  EXPECT_NE(r.out.find("\"return_percent\": 442.78"), std::string::npos);
  // Draw 8 has 7 on BARI, so the delay at the end of the range is zero.
  EXPECT_EQ(o["current_delay"].toInt(), 0);
  EXPECT_EQ(o["max_delay"].toInt(), 2);
  const QJsonArray wins = o["wins"].toArray();
  ASSERT_EQ(wins.size(), 3);
  // The date is written as ISO year-month-day from the record's 05gen2020, and the wheel by its
  // upper-case name.
  EXPECT_EQ(wins[1].toObject(), (QJsonObject{{"draw", 5}, {"date", "2020-01-05"}, {"colpo", 1}, {"wheel", "BARI"},
                                             {"hits", 1}}));

  // TUTTE and the figures of the core, rounded the program's way.
  const CliResult all = Run({"giocata", "--numbers", "8,7", "--wheels", "TUTTE", "--sorte", "ambo", "--colpi", "3",
                             "--from", "2", "--to", "6"});
  ASSERT_EQ(all.code, 0) << all.err;
  // The same giocata built directly, so the command's figures can be compared with the core's
  // rounded ones instead of hand-computed values.
  lab::Giocata g;
  g.numbers = {8, 7};
  g.allCityWheels = true;
  g.sorte = 2;
  g.colpi = 3;
  g.from = 2;
  g.to = 6;
  const lab::GiocataReport core = lab::PlayGiocata(testing::TableOf(testing::EightDrawRecords()), g);
  const QJsonObject a = all.Json();
  EXPECT_EQ(a["pending"].toInt(), core.pending);
  // Exact double equality holds because the two-decimal text reads back as the same double
  // RoundToHundredths gives.
  EXPECT_EQ(a["z"].toDouble(), RoundToHundredths(core.z));
  EXPECT_EQ(a["chance_percent"].toDouble(), RoundToHundredths(core.chancePercent));
  // With TUTTE the stake is split over the ten city wheels: an ambo of two numbers pays 250, a
  // tenth is 25, and draw 5 scores on two wheels.
  EXPECT_EQ(a["money"]["won_gross"].toDouble(), 50);  // a tenth of 250 on BARI and on ROMA
  EXPECT_EQ(a["money"]["balance"].toDouble(), RoundToHundredths(core.money.balance));
  // Within one draw the wins are listed by wheel, BARI before ROMA.
  EXPECT_EQ(a["wins"].toArray()[1].toObject()["wheel"].toString(), "ROMA");
}

TEST_F(LabCliTest, GiocataCsvListsTheCycles) {
  Write(testing::EightDrawRecords());
  const CliResult r = Run({"giocata", "--numbers", "7 , 8", "--wheels", "BARI,ROMA", "--sorte", "ambo", "--colpi", "3",
                           "--from", "2", "--to", "6", "--format", "csv"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<std::string> rows = Lines(r.out);
  // A header plus one row per cycle: lost, won and pending.
  ASSERT_EQ(rows.size(), 4u);
  // Rows end in CRLF; Lines strips only the "\n", so each row keeps its "\r".
  EXPECT_EQ(rows[0], "cycle,first_draw,first_date,last_draw,last_date,colpi,outcome,chance,spent,won_gross\r");
  EXPECT_EQ(rows[1].substr(0, 43), "1,2,2020-01-02,4,2020-01-04,3,lost,0.009950");
  // Spent 4.00: draw 2 on both wheels, draw 3 on ROMA only, draw 4 on BARI only, one euro per
  // wheel draw.
  EXPECT_EQ(rows[1].substr(rows[1].size() - 11), ",4.00,0.00\r");
  EXPECT_EQ(rows[2].substr(0, 34), "2,5,2020-01-05,5,2020-01-05,1,won,");
  // Draw 5 is played on two wheels for 2.00 and wins 250 on each.
  EXPECT_EQ(rows[2].substr(rows[2].size() - 13), ",2.00,500.00\r");
  // A pending cycle leaves chance, spent and won_gross empty rather than writing zeros.
  EXPECT_EQ(rows[3], "3,6,2020-01-06,6,2020-01-06,1,pending,,,\r");
}

TEST_F(LabCliTest, GiocataUsageErrors) {
  Write(testing::EightDrawRecords());
  const std::vector<std::string> good = {"giocata", "--numbers", "1,2", "--wheels", "BARI", "--sorte", "ambo",
                                         "--colpi", "3"};
  ASSERT_EQ(Run(good).code, 0);
  // Returns the good arguments with one option changed: an empty value removes the option and its
  // value, and an option not present is appended.
  const auto with = [&](const std::string& option, const std::string& value) {
    std::vector<std::string> args = good;
    // The index starts at 1 and steps by two because args[0] is the command and options come in
    // option-value pairs.
    for (std::size_t i = 1; i + 1 < args.size(); i += 2)
      if (args[i] == option) {
        if (value.empty()) {
          args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else {
          args[i + 1] = value;
        }
        return args;
      }
    args.push_back(option);
    args.push_back(value);
    return args;
  };
  // Each case must fail as a usage error: a missing required option, a malformed or out-of-range
  // value, a duplicate or mixed wheel list, terno with only two numbers, colpi over a million, or
  // --top, which giocata does not take.
  for (const auto& args : {with("--numbers", ""), with("--wheels", ""), with("--sorte", ""), with("--colpi", ""),
                           with("--numbers", "1,,2"), with("--numbers", "1,x"), with("--numbers", "0,2"),
                           with("--numbers", "1,91"), with("--numbers", "3,3"),
                           with("--numbers", "1,2,3,4,5,6,7,8,9,10,11"), with("--wheels", "BARI,TUTTE"),
                           with("--wheels", "BARI,bari"), with("--wheels", "LONDRA"),
                           with("--sorte", "sestina"), with("--sorte", "terno"), with("--colpi", "0"),
                           with("--colpi", "1000001"), with("--from", "x"), with("--format", "xml"),
                           with("--top", "3")}) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    SCOPED_TRACE(line);
    const CliResult r = Run(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.empty());
    // rfind from position 0 tests only whether the error starts with the tool's prefix.
    EXPECT_EQ(r.err.rfind("sortilux-cli: ", 0), 0u) << r.err;
  }
  // A missing archive is a different failure from bad usage, so it exits with 1, not 2.
  archive = (dir.path() / "nothing").string();
  EXPECT_EQ(Run(good).code, 1);
}

TEST_F(LabCliTest, LabFindsThePlantedSpiaAndKeepsTheFamilyFiguresUnderTop) {
  Write(testing::PlantedSpiaRecords(400));
  const CliResult r = Run({"lab", "--family", "spia", "--wheel", "BARI", "--colpi", "1", "--top", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  ExpectKeysInOrder(r.out, {"family", "colpi", "tested", "expected_false_at_5", "raw_significant", "holm_survivors",
                            "bh_survivors", "rows", "trigger", "play", "wheel", "cycles", "won", "pending",
                            "concluded", "p_value", "holm_p", "bh_q"});
  const QJsonObject o = r.Json();
  // Eight top-level members: family, colpi, tested, the three counts, expected_false_at_5 and
  // rows.
  EXPECT_EQ(o.size(), 8);
  EXPECT_EQ(o["family"].toString(), "spia");
  EXPECT_EQ(o["colpi"].toInt(), 1);
  // The family's figures are over all 8,100 pairs, not the two rows shown.
  const lab::FamilyResult core =
      lab::RunFamily(testing::TableOf(testing::PlantedSpiaRecords(400)), {lab::Family::Spia, 0, 1, {}, {}});
  // 90 trigger numbers × 90 played numbers = 8,100 pairs; 5 % of them gives the 405 on the next
  // line.
  EXPECT_EQ(o["tested"].toInt(), 8100);
  EXPECT_EQ(o["expected_false_at_5"].toDouble(), 405);
  EXPECT_EQ(o["raw_significant"].toInt(), core.rawSignificant);
  EXPECT_EQ(o["holm_survivors"].toInt(), core.holmSurvivors);
  EXPECT_EQ(o["bh_survivors"].toInt(), core.bhSurvivors);
  const QJsonArray rows = o["rows"].toArray();
  ASSERT_EQ(rows.size(), 2);
  const QJsonObject first = rows[0].toObject();
  // Ten members per row: trigger, play, wheel, the four cycle counts and the three p-figures.
  EXPECT_EQ(first.size(), 10);
  // The planted pair, 17 on BARI followed by 63, ranks first.
  EXPECT_EQ(first["trigger"].toInt(), 17);
  EXPECT_EQ(first["play"].toInt(), 63);
  EXPECT_EQ(first["wheel"].toString(), "BARI");
  EXPECT_LT(first["holm_p"].toDouble(), 0.05);
  // p-values in full: the text reads back as the very double of the core.
  for (int i = 0; i < 2; ++i) {
    // Unlike the money figures, p-values are not rounded, so the text must read back as the exact
    // double.
    EXPECT_EQ(rows[i].toObject()["p_value"].toDouble(), core.rows[static_cast<std::size_t>(i)].pValue);
    EXPECT_EQ(rows[i].toObject()["bh_q"].toDouble(), core.rows[static_cast<std::size_t>(i)].bhQ);
  }
  // --top 0 still succeeds and keeps the family figures, but lists no rows.
  EXPECT_EQ(Run({"lab", "--family", "spia", "--wheel", "BARI", "--top", "0"}).Json()["rows"].toArray().size(), 0);
}

TEST_F(LabCliTest, LabCsvAndTheRankedFamilies) {
  Write(testing::PlantedSpiaRecords(120));
  // The wheel name is accepted in lower case.
  const CliResult tutte = Run({"lab", "--family", "ritardatari", "--wheel", "tutte", "--format", "csv"});
  ASSERT_EQ(tutte.code, 0) << tutte.err;
  const std::vector<std::string> rows = Lines(tutte.out);
  ASSERT_EQ(rows.size(), 101u);  // ten ranks on each of the ten city wheels
  EXPECT_EQ(rows[0], "wheel,rank,cycles,won,pending,concluded,p_value,holm_p,bh_q\r");
  // The wheels never drawn have no concluded cycle: p = 1, listed after the others,
  // in the archive's order of wheels and by rank.
  EXPECT_EQ(rows[100], "VENEZIA,10,0,0,0,0,1,1,1\r");
  // Rows 1–20 are the ten ranks of the two drawn wheels, BARI and GENOVA; row 21 starts the wheels
  // never drawn.
  EXPECT_EQ(rows[21].substr(0, 9), "CAGLIARI,");

  const CliResult frequenti = Run({"lab", "--family", "frequenti", "--wheel", "GENOVA", "--colpi", "2", "--top", "1"});
  ASSERT_EQ(frequenti.code, 0) << frequenti.err;
  // Rows of this family carry a window key between rank and cycles.
  ExpectKeysInOrder(frequenti.out, {"rows", "wheel", "rank", "window", "cycles"});
  const QJsonObject row = frequenti.Json()["rows"].toArray()[0].toObject();
  EXPECT_EQ(row["wheel"].toString(), "GENOVA");
  EXPECT_EQ(row.size(), 10);
  EXPECT_EQ(frequenti.Json()["tested"].toInt(), 30);

  const CliResult spiaCsv = Run({"lab", "--family", "spia", "--wheel", "NAZIONALE", "--top", "1", "--format", "csv"});
  // NAZIONALE is never drawn in this archive, so every pair has no concluded cycle; with p = 1 the
  // first pair shown is 1,1.
  EXPECT_EQ(spiaCsv.out, "trigger,play,wheel,cycles,won,pending,concluded,p_value,holm_p,bh_q\r\n"
                         "1,1,NAZIONALE,0,0,0,0,1,1,1\r\n");
}

TEST_F(LabCliTest, BothCommandsPlayUpToAMillionColpi) {
  // The window's colpi go as far (lab_window_test.cpp).
  Write(testing::EightDrawRecords());
  const CliResult giocata =
      Run({"giocata", "--numbers", "90", "--wheels", "BARI", "--sorte", "estratto", "--colpi", "1000000"});
  ASSERT_EQ(giocata.code, 0) << giocata.err;
  // 90 never comes out, so all seven BARI draws fall in one cycle that never ends.
  EXPECT_EQ(giocata.Json()["cycles"].toInt(), 1);
  const CliResult lab = Run({"lab", "--family", "ritardatari", "--wheel", "BARI", "--colpi", "1000000"});
  ASSERT_EQ(lab.code, 0) << lab.err;
  EXPECT_EQ(lab.Json()["colpi"].toInt(), 1000000);
}

TEST_F(LabCliTest, LabUsageErrors) {
  Write(testing::PlantedSpiaRecords(30));
  // Each case is a usage error: a missing family or wheel, an unknown family or wheel, colpi of
  // zero, non-integer or over a million, a negative top, an unknown format, --sorte, which lab
  // does not take, or a stray argument.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"lab"},
           {"lab", "--wheel", "BARI"},
           {"lab", "--family", "spia"},
           {"lab", "--family", "ambate", "--wheel", "BARI"},
           {"lab", "--family", "spia", "--wheel", "LONDRA"},
           {"lab", "--family", "spia", "--wheel", "BARI", "--colpi", "0"},
           {"lab", "--family", "spia", "--wheel", "BARI", "--colpi", "2.5"},
           {"lab", "--family", "spia", "--wheel", "BARI", "--colpi", "1000001"},
           {"lab", "--family", "spia", "--wheel", "BARI", "--top", "-1"},
           {"lab", "--family", "spia", "--wheel", "BARI", "--format", "xml"},
           {"lab", "--family", "spia", "--wheel", "BARI", "--sorte", "ambo"},
           {"lab", "--family", "spia", "--wheel", "BARI", "extra"}}) {
    SCOPED_TRACE(args.back());
    const CliResult r = Run(args);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  archive = (dir.path() / "nothing").string();
  // An unreadable archive exits with 1, apart from usage errors.
  EXPECT_EQ(Run({"lab", "--family", "spia", "--wheel", "BARI"}).code, 1);
}

}  // namespace
}  // namespace sortilux
