// The tool's metodo command and the families of formulas of its lab command: their JSON
// and CSV layouts on the small archive of lab_fixture.hpp, and their usage errors.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <string>
#include <vector>

#include "lab/metodo.hpp"
#include "lab_cli_fixture.hpp"

namespace sortilux {
namespace {

using testing::CliResult;
using testing::ExpectKeysInOrder;
using testing::Lines;

class MetodoCliTest : public testing::LabCliTest {
 protected:
  void SetUp() override { Write(testing::EightDrawRecords()); }
};

QJsonObject Caso(int base, int start, QJsonArray numbers, QJsonValue colpo, bool pending) {
  return {{"base", base}, {"start", start}, {"numbers", numbers}, {"colpo", colpo}, {"pending", pending}};
}

// BARI's first number of the draw before, on ROMA for two colpi (ROMA is drawn in 1, 2,
// 3, 5, 6, 7): nothing at 1; 7 wins on 2 at once; 21 misses 3 and 5; 7 misses 6 and 7.
TEST_F(MetodoCliTest, JsonHasTheGiocatasFiguresTheFormulasAndTheCasi) {
  const CliResult r = Run({"metodo", "--formula", " ba 1", "--wheels", "ROMA", "--sorte", "estratto", "--colpi", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  ExpectKeysInOrder(r.out, {"cycles", "won", "pending", "concluded", "concluded_win_percent", "chance_percent", "z",
                            "verdict", "money", "spent", "won_gross", "won_net", "balance", "return_percent",
                            "formulas", "casi"});
  const QJsonObject o = r.Json();
  EXPECT_EQ(o.size(), 11);  // no delays and no wins
  EXPECT_EQ(o["cycles"].toInt(), 3);
  EXPECT_EQ(o["won"].toInt(), 1);
  EXPECT_EQ(o["concluded"].toInt(), 3);
  EXPECT_EQ(o["formulas"].toArray(), (QJsonArray{" ba 1"}));
  EXPECT_EQ(o["casi"].toArray(), (QJsonArray{Caso(1, 2, {7}, 1, false), Caso(2, 3, {21}, QJsonValue::Null, false),
                                             Caso(5, 6, {7}, QJsonValue::Null, false)}));
  // 1 - (85/90)^2 for each cycle: 10.80 %; one win of 11.23 for five euro.
  EXPECT_NE(r.out.find("\"chance_percent\": 10.80,"), std::string::npos);
  EXPECT_NE(r.out.find("\"spent\": 5.00,"), std::string::npos);
  EXPECT_NE(r.out.find("\"won_gross\": 11.23,"), std::string::npos);

  // NAZIONALE is drawn only in draw 4: one cycle, at 5.
  const CliResult rn = Run({"metodo", "--formula", "RN1", "--wheels", "ROMA", "--sorte", "estratto", "--colpi", "2"});
  ASSERT_EQ(rn.code, 0) << rn.err;
  EXPECT_EQ(rn.Json()["casi"].toArray(), (QJsonArray{Caso(4, 5, {7}, 1, false)}));
}

TEST_F(MetodoCliTest, CsvHasOneLinePerCaso) {
  // BA1 and RM1: {1, 7} wins on 2; {7, 21} wins on 5, the second colpo; {7} misses 6
  // and 7 and 8 is not a draw of ROMA: pending.
  const CliResult r = Run({"metodo", "--formula", "BA1", "--formula", "RM1", "--wheels", "ROMA", "--sorte",
                           "estratto", "--colpi", "3", "--format", "csv"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"base,start,numbers,colpo,pending\r", "1,2,1 7,1,false\r",
                                                    "2,3,7 21,2,false\r", "5,6,7,,true\r"}));
}

TEST_F(MetodoCliTest, UsageErrorsSayWhatAndWhere) {
  const std::vector<std::string> good = {"metodo", "--formula", "BA1", "--wheels", "BARI", "--sorte", "estratto",
                                         "--colpi", "3"};
  ASSERT_EQ(Run(good).code, 0);
  const CliResult bad = Run({"metodo", "--formula", "BA1+", "--wheels", "BARI", "--sorte", "estratto", "--colpi", "3"});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("--formula \"BA1+\": Dopo \"+\" manca un numero o una posizione (carattere 4)."),
            std::string::npos)
      << bad.err;
  std::vector<std::string> eleven = {"metodo", "--wheels", "BARI", "--sorte", "estratto", "--colpi", "3"};
  for (int i = 0; i < 11; ++i) eleven.insert(eleven.end(), {"--formula", "BA1"});
  const auto replaced = [&](const std::string& option, const std::string& value) {
    std::vector<std::string> args = good;
    for (std::size_t i = 1; i + 1 < args.size(); i += 2)
      if (args[i] == option) args[i + 1] = value;
    return args;
  };
  for (const auto& args : {eleven, replaced("--formula", "BA6"), replaced("--formula", ""), replaced("--sorte", "ambo"),
                           replaced("--wheels", "BARI,TUTTE"), replaced("--colpi", "0"),
                           std::vector<std::string>{"metodo", "--wheels", "BARI", "--sorte", "estratto", "--colpi", "3"},
                           std::vector<std::string>{"metodo", "--formula", "BA1", "--sorte", "estratto", "--colpi", "3"}}) {
    const CliResult r = Run(args);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

TEST_F(MetodoCliTest, LabFamiliesOfFormulas) {
  const CliResult somme = Run({"lab", "--family", "somme", "--wheel", "ROMA", "--top", "1"});
  ASSERT_EQ(somme.code, 0) << somme.err;
  const QJsonObject s = somme.Json();
  EXPECT_EQ(s["family"].toString(), "somme");
  EXPECT_EQ(s["colpi"].toInt(), 9);  // the families of formulas' own default
  const QJsonObject row = s["rows"].toArray()[0].toObject();
  EXPECT_EQ(row.keys(), (QStringList{"a", "b", "bh_q", "concluded", "cycles", "holm_p", "p_value", "pending", "wheel",
                                     "won"}));
  // RM2 + RM5: 7 after draw 1 wins on 2, 63 after 2 wins on 5, 73 after 5 is pending.
  EXPECT_NE(somme.out.find("{\"wheel\": \"ROMA\", \"a\": \"RM2\", \"b\": \"RM5\", \"cycles\": 3, \"won\": 2, "
                           "\"pending\": 1, \"concluded\": 2,"),
            std::string::npos)
      << somme.out;

  const CliResult costante = Run({"lab", "--family", "Costante", "--wheel", "TUTTE", "--colpi", "2", "--format", "csv"});
  ASSERT_EQ(costante.code, 0) << costante.err;
  const std::vector<std::string> lines = Lines(costante.out);
  ASSERT_EQ(lines.size(), 45001u);
  EXPECT_EQ(lines[0], "wheel,a,k,cycles,won,pending,concluded,p_value,holm_p,bh_q\r");
  EXPECT_EQ(lines.back().substr(0, 15), "VENEZIA,VE5,89,");  // nothing played on VENEZIA: p = 1, last

  const CliResult differenze = Run({"lab", "--family", "differenze", "--wheel", "BARI", "--format", "csv"});
  ASSERT_EQ(differenze.code, 0) << differenze.err;
  EXPECT_EQ(Lines(differenze.out).size(), 2451u);
  EXPECT_EQ(Run({"lab", "--family", "somme", "--wheel", "NAZIONALE"}).code, 2);
  EXPECT_EQ(Run({"lab", "--family", "somma", "--wheel", "BARI"}).code, 2);
}

}  // namespace
}  // namespace sortilux
