/*
 * Runs the command-line tool, mostly in this process through RunCliInProcess, and checks its
 * output against the library functions the windows themselves call, so the tool and the windows
 * cannot drift apart. Each CliTest writes its own archive into a TempDir, and Run puts --archive
 * and --locale it_IT in front of every command. --window-texts switches to the windows' own field
 * names and texts, while the default output is readable JSON with ISO dates. Every failure must be
 * a single "sortilux-cli: " line on stderr with nothing on stdout, exiting 2 for usage errors and
 * 1 for anything else. A few tests start the built program as a separate process instead.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>
#include <random>
#include <set>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "archive/draw_archive.hpp"
#include "archive/program_state.hpp"
#include "cli/cli.hpp"
#include "cli_run.hpp"
#include "forecast/check_report.hpp"
#include "forecast/forecast_window_logic.hpp"
#include "forecast/methods/forecast_engine.hpp"
#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"
#include "stats/stats_export.hpp"
#include "tables/tables_core.hpp"
#include "test_http_server.hpp"
#include "test_support.hpp"
#include "zip_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

// Runs the tool in this process; programFolder is the folder the tool takes as its own, the
// temporary folder by default.
CliResult Cli(const std::vector<std::string>& args, const fs::path& programFolder = fs::temp_directory_path()) {
  return RunCliInProcess(args, programFolder);
}

// A failure is one line on stderr and nothing on stdout.
void ExpectFailure(const CliResult& r, int code) {
  EXPECT_EQ(r.code, code) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_EQ(r.err.rfind("sortilux-cli: ", 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// Turns a JSON array into strings; an element that is not a string becomes an empty one.
QStringList Strings(const QJsonValue& v) {
  QStringList list;
  for (const auto& item : v.toArray()) list << item.toString();
  return list;
}

// Maps each byte to one character, so raw archive bytes can be compared with the texts the tool
// returns.
QString Latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// Draws with random numbers (so MAGIC finds coincidences), dated DateFor(i).
std::vector<std::string> RandomDraws(int n, unsigned seed) {
  // The fixed seed gives the same draws on every run. Each wheel takes the first five numbers of a
  // shuffled 1..90, so its numbers never repeat.
  std::mt19937 random(seed);
  std::vector<std::string> records;
  for (int i = 1; i <= n; ++i) {
    DrawNumbersList d{};
    for (auto& wheel : d) {
      std::vector<int> pool(90);
      for (int k = 0; k < 90; ++k) pool[k] = k + 1;
      std::shuffle(pool.begin(), pool.end(), random);
      std::copy(pool.begin(), pool.begin() + 5, wheel.begin());
    }
    records.push_back(MakeRecord(DateFor(i), d));
  }
  return records;
}

class CliTest : public ::testing::Test {
 protected:
  // Must run before Run, which takes the archive path from the field set here.
  void WriteRecords(const std::vector<std::string>& records) {
    WriteArchive(dir.path(), records);
    archive = (dir.path() / "dati" / "estraz05").string();
  }
  CliResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--archive", archive, "--locale", "it_IT"});
    return Cli(args);
  }
  // The same with the windows' own names and texts.
  CliResult Texts(std::vector<std::string> args) {
    // The flag lands in front of the --archive and --locale that Run adds.
    args.insert(args.begin(), "--window-texts");
    return Run(std::move(args));
  }
  TempDir dir;
  std::string archive;
};

TEST_F(CliTest, InfoAndShowGiveTheWheelBoardTexts) {
  DrawNumbersList first = PlainDraw(1);
  first[0] = {58, 22, 7, 49, 69};
  first[1] = {0, 0, 0, 0, 0};                                    // a wheel not drawn
  const std::string oddDate = std::string("\xe0gos\to 1\"", 9);  // Latin-1, a tab, a quote
  WriteRecords(
      {MakeRecord("07gen1939", first), MakeRecord("14gen1939", PlainDraw(2)), MakeRecord(oddDate, PlainDraw(3))});

  const CliResult info = Texts({"info"});
  ASSERT_EQ(info.code, 0) << info.err;
  const QJsonObject i = info.Json();
  EXPECT_EQ(i["DrawCount"].toDouble(), 3);
  EXPECT_EQ(i["CurrentDraw"].toDouble(), 3);
  EXPECT_EQ(i["TextBOX1"].toString(), "3");
  // The date's bytes are read as Latin-1, and the tab and the quote pass through unchanged.
  EXPECT_EQ(i["Label1"].toString(), QString::fromUtf8(" ESTRAZIONE DEL  \xc3\xa0gos\to 1\""));
  const QStringList latest = Strings(i["ruotante"]);
  ASSERT_EQ(latest.size(), 11);
  // Each label holds five fields of eight characters: six blanks, then two digits.
  for (const QString& label : latest) EXPECT_EQ(label.size(), 40) << label.toStdString();

  const CliResult show = Texts({"show", "1"});
  ASSERT_EQ(show.code, 0) << show.err;
  const QJsonObject s = show.Json();
  EXPECT_EQ(s["Label1"].toString(), " ESTRAZIONE DEL  07gen1939");
  const QStringList labels = Strings(s["ruotante"]);
  ASSERT_EQ(labels.size(), 11);
  EXPECT_EQ(labels[0], "      58      22      07      49      69");
  // A wheel not drawn shows 00 in every place.
  EXPECT_EQ(labels[1], "      00      00      00      00      00");

  // The last draw through show is what info shows.
  EXPECT_EQ(Strings(Texts({"show", "3"}).Json()["ruotante"]), latest);

  // A draw outside 1..3 exits with 1, while a non-integer, missing or extra argument is a usage
  // error and exits with 2.
  ExpectFailure(Run({"show", "0"}), 1);
  ExpectFailure(Run({"show", "4"}), 1);
  ExpectFailure(Run({"show", "2.5"}), 2);
  ExpectFailure(Run({"show"}), 2);
  ExpectFailure(Run({"show", "1", "2"}), 2);
}

TEST_F(CliTest, InfoOnAnEmptyOrMissingArchive) {
  WriteRecords({});
  const CliResult info = Texts({"info"});
  ASSERT_EQ(info.code, 0) << info.err;
  const QJsonObject i = info.Json();
  EXPECT_EQ(i["DrawCount"].toDouble(), 0);
  EXPECT_EQ(i["TextBOX1"].toString(), "0");
  EXPECT_EQ(i["Label1"].toString(), " ESTRAZIONE DEL           ");  // nothing visible after it
  // Start-up's own fill: four blanks before each number, all 00.
  EXPECT_EQ(Strings(i["ruotante"]), QStringList(11, "    00    00    00    00    00"));

  // A missing archive is an error, and the tool creates nothing.
  fs::remove(archive);
  // Once the file is gone, both info and forecast fail with exit 1.
  ExpectFailure(Run({"info"}), 1);
  ExpectFailure(Run({"forecast", "--method", "MAGIC"}), 1);
  EXPECT_FALSE(fs::exists(archive));
}

TEST_F(CliTest, ForecastIsTheWindowsRunAndCheck) {
  WriteRecords(RandomDraws(150, 7));
  // Each case gives the tool's arguments, then the method, wheel and range the window is given.
  // BARI is used when the case names no wheel, and a missing bound leaves the window's own value.
  struct Case {
    std::vector<std::string> args;
    std::string method, wheel;
    std::optional<int> from, to;
    bool check;
  } cases[] = {
      {{"--method", "VERTIBILI"}, "VERTIBILI", "BARI", {}, {}, false},
      {{"--method", "VERTIBILI", "--wheel", "ROMA", "--check"}, "VERTIBILI", "ROMA", {}, {}, true},
      {{"--method", "MAGIC", "--from", "150", "--to", "1", "--check"}, "MAGIC", "BARI", 150, 1, true},
      {{"--method=magic", "--from=20", "--to=0"}, "magic", "BARI", 20, 0, false},  // not VERTIBILI: MAGIC
      {{"--method", "VERTIBILI", "--to", "140", "--check"}, "VERTIBILI", "BARI", {}, 140, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"forecast"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The method name identifies a failing case.
    SCOPED_TRACE(c.args[1]);
    const CliResult r = Texts(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const QJsonObject o = r.Json();

    // The same through the engine, as the window drives it.
    ProgramState state;
    state.ArchiveOverride = archive;
    FlexGrid work = MakeForecastGrid(), result = MakeForecastGrid();
    ForecastGrids grids{work, result};
    LoadForecastWindow(state, grids);
    if (c.from) RangeFromChanged(state, *c.from);
    if (c.to) RangeToChanged(state, *c.to);
    RunForecast(state, grids, c.method, c.wheel);
    std::optional<CheckOutcome> check;
    if (c.check) check = CheckForecasts(state, grids, ItalianSeparators());

    EXPECT_EQ(o["DrawCount"].toDouble(), 150);
    EXPECT_EQ(o["RangeFrom"].toDouble(), state.RangeFrom.Num());
    EXPECT_EQ(o["RangeTo"].toDouble(), state.RangeTo.Num());
    EXPECT_EQ(o["MethodCode"].toDouble(), state.MethodCode.Num());
    EXPECT_EQ(o["ForecastRowCount"].toDouble(), state.ForecastRowCount.Num());
    // SelectedWheel is JSON null exactly when the window leaves it empty.
    EXPECT_EQ(o["SelectedWheel"].isNull(), state.SelectedWheel.IsEmpty());
    EXPECT_EQ(o["SelectedWheel"].toDouble(), state.SelectedWheel.Num());
    EXPECT_EQ(o["work_rows"].toInt(), work.Rows());
    EXPECT_EQ(o["result_rows"].toInt(), result.Rows());
    const QJsonArray lines = o["lines"].toArray();
    ASSERT_EQ(lines.size(), state.ForecastRowCount.Num());
    ASSERT_GT(lines.size(), 0);
    // Grid rows start at 1, so JSON line row − 1 must match grid row row in all 19 columns,
    // compared as Latin-1 text.
    for (int row = 1; row <= lines.size(); ++row) {
      const QStringList cells = Strings(lines[row - 1]);
      ASSERT_EQ(cells.size(), 19);
      for (int col = 0; col < 19; ++col) EXPECT_EQ(cells[col], Latin1(result.TextAt(row, col))) << row << "," << col;
    }
    // The check object appears only with --check.
    EXPECT_EQ(o.contains("check"), c.check);
    if (check) {
      const QJsonObject k = o["check"].toObject();
      EXPECT_EQ(k["Label10"].toString().toStdString(), check->played);
      EXPECT_EQ(k["Label8"].toString().toStdString(), check->won);
      EXPECT_EQ(k["Label11"].toString().toStdString(), check->percent);
    }
  }
  // The expected run shapes hold: MAGIC is 7, the range walks 150 down to 1.
  const QJsonObject magic = Texts({"forecast", "--method", "MAGIC", "--from", "150", "--to", "1"}).Json();
  EXPECT_EQ(magic["MethodCode"].toDouble(), 7);
  // The first line carries draw 150's date, because the run walks down from the from bound.
  EXPECT_EQ(magic["lines"].toArray().first().toArray().at(0).toString(), QString::fromStdString(DateFor(150)));
}

TEST_F(CliTest, ForecastCsvQuotesWhatNeedsIt) {
  // A date with a comma, a quote and a Latin-1 letter reaches column 0 of the lines.
  std::vector<std::string> records = RandomDraws(3, 1);
  // Nine bytes holding a comma, quotes and a Latin-1 letter replace the last draw's date.
  records.back().replace(0, 9, std::string("1,\"b\"\xe8   ", 9));
  WriteRecords(records);
  const CliResult csv = Run({"forecast", "--method", "VERTIBILI", "--from", "3", "--to", "3", "--format", "csv"});
  ASSERT_EQ(csv.code, 0) << csv.err;
  std::vector<std::string> lines;
  std::istringstream in(csv.out);
  for (std::string line; std::getline(in, line);) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');  // CRLF
    line.pop_back();
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 3u);  // one VERTIBILI group
  // The first cell is quoted with its inner quotes doubled, the Latin-1 byte is written as UTF-8
  // and the blanks are kept; the wheel label BA follows.
  EXPECT_EQ(lines[0].rfind("\"1,\"\"b\"\"\xc3\xa8   \",BA,", 0), 0u) << lines[0];
  // 18 commas keep 19 cells even when the date cell is empty.
  EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 18);
  EXPECT_EQ(lines[1].rfind(",BA,", 0), 0u);  // follow-up line: empty date, the wheel carried down

  // The JSON of the same run carries the same texts.
  const QJsonObject o = Texts({"forecast", "--method", "VERTIBILI", "--from", "3", "--to", "3"}).Json();
  // In JSON the same date carries neither the CSV quoting nor doubled quotes.
  EXPECT_EQ(o["lines"].toArray()[0].toArray()[0].toString(), QString::fromUtf8("1,\"b\"\xc3\xa8   "));
}

TEST_F(CliTest, ForecastUsageAndRangeErrors) {
  WriteRecords(RandomDraws(10, 3));
  // A missing method or value, a non-numeric bound, an unknown format, a value given to --check
  // and a misspelt option are all usage errors.
  ExpectFailure(Run({"forecast"}), 2);
  ExpectFailure(Run({"forecast", "--method"}), 2);
  ExpectFailure(Run({"forecast", "--method", "MAGIC", "--from", "x"}), 2);
  ExpectFailure(Run({"forecast", "--method", "MAGIC", "--format", "xml"}), 2);
  ExpectFailure(Run({"forecast", "--method", "MAGIC", "--check=yes"}), 2);
  ExpectFailure(Run({"forecast", "--method", "MAGIC", "--frm", "3"}), 2);
  // Bar positions run from 0 to the number of draws.
  ExpectFailure(Run({"forecast", "--method", "MAGIC", "--from", "11"}), 1);
  ExpectFailure(Run({"forecast", "--method", "MAGIC", "--to", "-1"}), 1);
  // Both ends of the bar range, 0 and the draw count, are accepted.
  EXPECT_EQ(Run({"forecast", "--method", "MAGIC", "--from", "0", "--to", "10"}).code, 0);
}

// Tools compare the output as text: the layout itself (indents, one line per list
// item, the nested check object) is part of what the tool promises.
TEST_F(CliTest, OutputLayoutIsExact) {
  WriteRecords({});
  std::string empty =
      "{\n"
      "  \"DrawCount\": 0,\n"
      "  \"CurrentDraw\": 0,\n"
      "  \"TextBOX1\": \"0\",\n"
      "  \"Label1\": \" ESTRAZIONE DEL           \",\n"
      "  \"ruotante\": [";
  // The eleven start-up labels each sit on their own line, with a comma after every one but the
  // last.
  for (int w = 0; w < 11; ++w) empty += std::string(w == 0 ? "\n" : ",\n") + "    \"    00    00    00    00    00\"";
  empty += "\n  ]\n}\n";
  EXPECT_EQ(Texts({"info"}).out, empty);

  // Nine wheels on one day and ROMA alone the day after: ROMA joins the draw.
  std::string history;
  // Each history line is a date, a wheel code and five numbers, all separated by tabs.
  for (const char* code : {"BA", "CA", "FI", "GE", "MI", "NA", "PA", "TO", "VE"}) {
    history += std::string("1939/01/07\t") + code + "\t1\t2\t3\t4\t5\n";
  }
  history += "1939/01/08\tRM\t1\t2\t3\t4\t5\n";
  WriteFile(dir.path() / "storico.txt", history);
  const std::string output = (dir.path() / "nuovo").string();
  EXPECT_EQ(Cli({"--window-texts", "import", (dir.path() / "storico.txt").string(), "--output", output}).out,
            "{\n"
            "  \"DrawCount\": 1,\n"
            "  \"first\": \"07gen1939\",\n"
            "  \"last\": \"07gen1939\",\n"
            "  \"output\": \"" +
                output +  // a temporary folder: nothing to escape
                "\",\n"
                "  \"folded\": [\n"
                "    {\"wheel\": \"RM\", \"from\": \"1939/01/08\", \"into\": \"1939/01/07\"}\n"
                "  ]\n"
                "}\n");

  WriteRecords(RandomDraws(20, 4));
  const std::string checked = Texts({"forecast", "--method", "MAGIC", "--from", "20", "--to", "1", "--check"}).out;
  // The check object follows the closing bracket of lines, with Label10, Label8 and Label11 in
  // that order.
  const std::size_t tail = checked.find("\n  ],\n  \"check\": {\n    \"Label10\": \"");
  ASSERT_NE(tail, std::string::npos) << checked;
  EXPECT_NE(checked.find("\",\n    \"Label8\": \"", tail), std::string::npos);
  EXPECT_NE(checked.find("\",\n    \"Label11\": \"", tail), std::string::npos);
  // The output ends with the last value's quote, the check's brace, the document's brace and a
  // newline.
  EXPECT_EQ(checked.substr(checked.size() - 8), "\"\n  }\n}\n");
  // The first "lines" key already opens an array of arrays, each inner array starting on a line of
  // its own.
  EXPECT_EQ(checked.find("\"lines\": [\n    [\""), checked.find("\"lines\""));
}

// The default output: readable names, real numbers.
TEST_F(CliTest, InfoAndShowGiveTheDrawByWheel) {
  DrawNumbersList first = PlainDraw(1);
  first[0] = {58, 22, 7, 49, 69};
  first[1] = {0, 0, 0, 0, 0};  // a wheel not drawn
  WriteRecords({MakeRecord("07gen1939", first), MakeRecord(std::string("\xe0gos 1   ", 9), PlainDraw(2))});

  const QJsonObject info = Run({"info"}).Json();
  // keys() comes back sorted, so this also shows that info carries no other fields.
  EXPECT_EQ(info.keys(), (QStringList{"draws", "latest"}));
  EXPECT_EQ(info["draws"].toInt(), 2);
  const QJsonObject latest = info["latest"].toObject();
  EXPECT_EQ(latest["number"].toInt(), 2);
  // The archive's Latin-1 byte comes out as UTF-8, and the trailing blanks are gone.
  EXPECT_EQ(latest["date"].toString(), QString::fromUtf8("\xc3\xa0gos 1"));  // Latin-1, blanks trimmed

  // --locale may also follow the command, as well as the one Run puts in front.
  const CliResult show = Run({"show", "1", "--locale", "C"});
  ASSERT_EQ(show.code, 0) << show.err;
  const QJsonObject s = show.Json();
  EXPECT_EQ(s["number"].toInt(), 1);
  EXPECT_EQ(s["date"].toString(), "1939-01-07");
  const QJsonObject wheels = s["wheels"].toObject();
  ASSERT_EQ(wheels.size(), 11);
  EXPECT_EQ(wheels["BARI"].toArray(), (QJsonArray{58, 22, 7, 49, 69}));
  // A wheel not drawn is null rather than five zeros.
  EXPECT_TRUE(wheels["CAGLIARI"].isNull());
  EXPECT_EQ(wheels["NAZIONALE"].toArray().size(), 5);
  // The latest draw through show is the one info gives.
  EXPECT_EQ(Run({"show", "2"}).Json(), latest);

  WriteRecords({});
  // An empty archive has no latest draw, so latest is null.
  EXPECT_EQ(Run({"info"}).out, "{\n  \"draws\": 0,\n  \"latest\": null\n}\n");
  // --window-texts takes no value.
  ExpectFailure(Run({"info", "--window-texts=yes"}), 2);
}

// Every field of the check as ComputeCheckReport gives it, to the hundredth, whatever
// the regional separators; the lines as objects over the result grid.
TEST_F(CliTest, ForecastCheckIsTheReport) {
  WriteRecords(RandomDraws(150, 7));
  ProgramState state;
  state.ArchiveOverride = archive;
  FlexGrid work = MakeForecastGrid(), result = MakeForecastGrid();
  ForecastGrids grids{work, result};
  LoadForecastWindow(state, grids);
  RangeFromChanged(state, 150);
  RangeToChanged(state, 1);
  RunForecast(state, grids, "MAGIC", "BARI");
  CheckForecasts(state, grids, ItalianSeparators());
  // The line count is the whole number the window uses.
  const std::int64_t lineCount = RoundHalfEven(state.ForecastRowCount);
  // The expected report comes from the result grid and from draws read afresh from the file,
  // rounded as the window shows them.
  const CheckReport want =
      RoundedForDisplay(ComputeCheckReport(result, lineCount, ReadArchiveDraws(state.ArchiveFile())));
  // Pending forecasts must exist, or that field would go untested.
  ASSERT_GT(want.pending, 0);

  const std::vector<std::string> args = {"forecast", "--method", "MAGIC", "--from", "150", "--to", "1", "--check"};
  const CliResult italian = Run(args);
  ASSERT_EQ(italian.code, 0) << italian.err;
  std::vector<std::string> inC = args;
  inC.insert(inC.begin(), {"--locale", "C"});
  // Run would put it_IT first, so these arguments are built here with only --locale C; the output
  // must not differ by a byte.
  EXPECT_EQ(Cli([&] {
              std::vector<std::string> a = {"--archive", archive};
              a.insert(a.end(), inC.begin(), inC.end());
              return a;
            }())
                .out,
            italian.out);

  const QJsonObject o = italian.Json();
  EXPECT_EQ(o["method"].toString(), "MAGIC");
  EXPECT_TRUE(o["wheel"].isNull());
  EXPECT_EQ(o["from"].toInt(), 150);
  EXPECT_EQ(o["to"].toInt(), 1);
  const QJsonObject k = o["check"].toObject();
  // The keys come back sorted: these nine and nothing else.
  EXPECT_EQ(k.keys(), (QStringList{"chance_percent", "concluded", "concluded_win_percent", "money", "pending", "played",
                                   "verdict", "won", "z"}));
  EXPECT_EQ(k["played"].toInt(), want.played);
  EXPECT_EQ(k["won"].toInt(), want.won);
  EXPECT_EQ(k["pending"].toInt(), want.pending);
  EXPECT_EQ(k["concluded"].toInt(), want.concluded);
  EXPECT_EQ(k["concluded_win_percent"].toDouble(), want.concludedWinPercent);
  EXPECT_EQ(k["chance_percent"].toDouble(), want.chancePercent);
  EXPECT_EQ(k["z"].toDouble(), want.z);
  EXPECT_EQ(k["verdict"].toString().toStdString(), want.verdict);
  const QJsonObject m = k["money"].toObject();
  EXPECT_EQ(m.keys(), (QStringList{"balance", "return_percent", "spent", "won_gross", "won_net"}));
  EXPECT_EQ(m["spent"].toDouble(), want.money.spent);
  EXPECT_EQ(m["won_gross"].toDouble(), want.money.wonGross);
  EXPECT_EQ(m["won_net"].toDouble(), want.money.wonNet);
  EXPECT_EQ(m["balance"].toDouble(), want.money.balance);
  EXPECT_EQ(m["return_percent"].toDouble(), want.money.returnPercent);
  // Always two decimals, a point between: "z": 0.40, not 0.4 nor "0,40".
  const std::string z = "\"z\": " + HundredthsText(want.z) + ",\n";
  EXPECT_NE(italian.out.find(z), std::string::npos) << z;

  // One object per result line; a line with a date starts the next forecast.
  const QJsonArray lines = o["lines"].toArray();
  ASSERT_EQ(lines.size(), lineCount);
  int forecast = 0;
  // A row with a date in column 0 opens the next forecast. Column 12 holds the forecast's draw,
  // columns 2 to 10 its numbers, and column 14 either "/" when there is no hit or the attempt on
  // which it hit.
  for (int row = 1; row <= lines.size(); ++row) {
    const QJsonObject line = lines[row - 1].toObject();
    if (!result.TextAt(row, 0).empty()) ++forecast;
    ASSERT_EQ(line["forecast"].toInt(), forecast) << row;
    EXPECT_EQ(line["draw"].toInt(), std::stoi(std::string(result.TextAt(row, 12)))) << row;
    QJsonArray numbers;
    for (int c = 2; c <= 10; ++c) {
      if (!result.TextAt(row, c).empty()) numbers.append(std::stoi(std::string(result.TextAt(row, c))));
    }
    EXPECT_EQ(line["numbers"].toArray(), numbers) << row;
    const std::string_view mark = result.TextAt(row, 14);
    if (mark == "/") {
      EXPECT_TRUE(line["hit"].isNull()) << row;
    } else {
      const QJsonObject hit = line["hit"].toObject();
      EXPECT_EQ(hit["attempt"].toInt(), std::stoi(std::string(mark))) << row;
      // A hit's draw is the forecast's draw plus the attempt, so a forecast on draw 40 that hits
      // at attempt 3 points at draw 43.
      EXPECT_EQ(hit["draw"].toInt(), line["draw"].toInt() + hit["attempt"].toInt()) << row;
      EXPECT_EQ(hit["date"].toString(), QString::fromStdString(DateFor(hit["draw"].toInt())).trimmed()) << row;
      EXPECT_GE(hit["numbers"].toArray().size(), 1) << row;
    }
  }
  // The forecasts counted on the lines must equal the report's played figure.
  EXPECT_EQ(forecast, want.played);
  const QJsonObject first = lines[0].toObject();
  EXPECT_EQ(first["date"].toString(), QString::fromStdString(DateFor(150)).trimmed());
  EXPECT_EQ(first["wheel"].toString().toStdString(), "BARI");  // the label "BA" by its name

  // VERTIBILI names its wheel and its line for all wheels; without --check, no hits.
  const QJsonObject v =
      Run({"forecast", "--method", "VERTIBILI", "--wheel", "ROMA", "--from", "3", "--to", "3"}).Json();
  EXPECT_EQ(v["wheel"].toString(), "ROMA");
  EXPECT_FALSE(v.contains("check"));
  const QJsonArray vl = v["lines"].toArray();
  // One VERTIBILI group is three lines, the third covering all wheels with three numbers.
  ASSERT_EQ(vl.size(), 3);
  EXPECT_FALSE(vl[0].toObject().contains("hit"));
  EXPECT_EQ(vl[0].toObject()["wheel"].toString(), "ROMA");
  EXPECT_EQ(vl[2].toObject()["wheel"].toString(), "TUTTE");
  EXPECT_EQ(vl[2].toObject()["numbers"].toArray().size(), 3);
}

// Scripts read ISO dates: every date of the readable JSON and CSV is "YYYY-MM-DD"; the
// windows' texts keep the archive's own.
TEST_F(CliTest, ReadableOutputGivesIsoDates) {
  using namespace std::chrono;
  std::vector<std::string> records = RandomDraws(60, 3);
  std::vector<std::string> stored, iso;
  for (int i = 0; i < 60; ++i) {
    static constexpr const char* kMonths[] = {"gen", "feb", "mar", "apr", "mag", "giu",
                                              "lug", "ago", "set", "ott", "nov", "dic"};
    // Dates three days apart from 20 December 2025 cross a month end and a year end. stored holds
    // the archive's form with the month abbreviation, and iso the form the readable output must
    // give.
    const year_month_day day{sys_days{2025y / December / 20} + days{3 * i}};
    char text[32];
    std::snprintf(text, sizeof text, "%02u%s%d", static_cast<unsigned>(day.day()),
                  kMonths[static_cast<unsigned>(day.month()) - 1], static_cast<int>(day.year()));
    stored.push_back(text);
    std::snprintf(text, sizeof text, "%d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    iso.push_back(text);
    records[i].replace(0, 9, stored.back());
  }
  WriteRecords(records);

  // The latest draw is the sixtieth, held at iso[59].
  EXPECT_EQ(Run({"info"}).Json()["latest"].toObject()["date"].toString().toStdString(), iso[59]);
  EXPECT_EQ(Run({"show", "1"}).Json()["date"].toString().toStdString(), "2025-12-20");

  const CliResult run = Run({"forecast", "--method", "MAGIC", "--from", "60", "--to", "1", "--check"});
  ASSERT_EQ(run.code, 0) << run.err;
  const QJsonArray lines = run.Json()["lines"].toArray();
  ASSERT_FALSE(lines.isEmpty());
  int hits = 0;
  for (const auto& item : lines) {
    const QJsonObject line = item.toObject();
    // Draw numbers start at 1, hence the − 1 into iso.
    EXPECT_EQ(line["date"].toString().toStdString(), iso[line["draw"].toInt() - 1]);
    if (line["hit"].isObject()) {
      const QJsonObject hit = line["hit"].toObject();
      EXPECT_EQ(hit["date"].toString().toStdString(), iso[hit["draw"].toInt() - 1]);
      ++hits;
    }
  }
  EXPECT_GT(hits, 0);

  // The CSV: the forecast's date in the first cell, the hit's in the sixteenth.
  const auto csvDates = [](const std::string& csv) {
    std::set<std::string> dates;
    std::istringstream in(csv);
    for (std::string row; std::getline(in, row);) {
      std::vector<std::string> cells;
      std::istringstream fields(row);
      for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
      for (std::size_t c : {std::size_t{0}, std::size_t{15}}) {
        if (c < cells.size() && !cells[c].empty()) dates.insert(cells[c]);
      }
    }
    return dates;
  };
  const auto isoCsv = csvDates(Run({"forecast", "--method", "MAGIC", "--from", "60", "--to", "1", "--check",
                                    "--format", "csv"}).out);
  const auto storedCsv = csvDates(Texts({"forecast", "--method", "MAGIC", "--from", "60", "--to", "1", "--check",
                                         "--format", "csv"}).out);
  ASSERT_FALSE(isoCsv.empty());
  for (const std::string& d : isoCsv) EXPECT_NE(std::find(iso.begin(), iso.end(), d), iso.end()) << d;
  for (const std::string& d : storedCsv) EXPECT_NE(std::find(stored.begin(), stored.end(), d), stored.end()) << d;
  // Both outputs date the same set of draws, each in its own form.
  EXPECT_EQ(isoCsv.size(), storedCsv.size());
}

// The whole real archive: MAGIC from the latest draw back to the first, checked.
TEST(Cli, CheckOfTheWholeRealArchive) {
  const fs::path data = fs::path(SORTILUX_SHARED_DATA) / "estraz05";
  // Skipped when the shared archive is not present.
  if (!fs::exists(data)) GTEST_SKIP() << "no shared archive";
  const CliResult r =
      Cli({"--archive", data.string(), "forecast", "--method", "MAGIC", "--from", "7365", "--to", "1", "--check"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::size_t at = r.out.find("\n  \"check\": ");
  ASSERT_NE(at, std::string::npos);
  // The whole check object is compared as text, with two decimals on every fractional figure.
  EXPECT_EQ(r.out.substr(at),
            "\n  \"check\": {\n"
            "    \"played\": 18792,\n"
            "    \"won\": 13895,\n"
            "    \"pending\": 16,\n"
            "    \"concluded\": 18776,\n"
            "    \"concluded_win_percent\": 74.00,\n"
            "    \"chance_percent\": 73.84,\n"
            "    \"z\": 0.44,\n"
            "    \"verdict\": \"in linea con il caso\",\n"
            "    \"money\": {\n"
            "      \"spent\": 539001.00,\n"
            "      \"won_gross\": 340166.38,\n"
            "      \"won_net\": 312953.07,\n"
            "      \"balance\": -226047.93,\n"
            "      \"return_percent\": 58.06\n"
            "    }\n"
            "  }\n"
            "}\n");

  // VERTIBILI on GENOVA wins more than chance, but by less than two standard deviations:
  // still in line with chance.
  const CliResult genova = Cli({"--archive", data.string(), "forecast", "--method", "VERTIBILI", "--wheel", "GENOVA",
                                "--from", "7365", "--to", "1", "--check"});
  ASSERT_EQ(genova.code, 0) << genova.err;
  const QJsonObject check = genova.Json()["check"].toObject();
  EXPECT_EQ(check["z"].toDouble(), 1.69);
  EXPECT_EQ(check["verdict"].toString(), "in linea con il caso");
}

TEST(Cli, TablesAndCalcGiveNumbers) {
  const QJsonObject t = Cli({"--locale", "it_IT", "tables"}).Json();
  EXPECT_EQ(t.keys(), (QStringList{"combinations", "payouts", "probability_percent"}));
  const QJsonArray payouts = t["payouts"].toArray();
  ASSERT_EQ(payouts.size(), 10);
  // The payout row for one number played carries only the ambata.
  EXPECT_EQ(payouts[0].toObject(), (QJsonObject{{"played", 1}, {"ambata", 11.23}}));
  EXPECT_EQ(payouts[1].toObject(), (QJsonObject{{"played", 2}, {"ambata", 5.6}, {"ambo", 250}}));
  EXPECT_EQ(payouts[9].toObject()["cinquina"].toDouble(), 23809);
  const QJsonArray combinations = t["combinations"].toArray();
  ASSERT_EQ(combinations.size(), 90);
  EXPECT_EQ(combinations[89].toObject()["numbers"].toInt(), 90);
  EXPECT_EQ(combinations[89].toObject()["cinquina"].toDouble(), 43949268);
  EXPECT_EQ(combinations[0].toObject()["ambo"].toDouble(), 0);
  const QJsonArray probability = t["probability_percent"].toArray();
  ASSERT_EQ(probability.size(), 10);
  EXPECT_EQ(probability[0].toObject()["ambata"].toDouble(), 1.111111);
  EXPECT_EQ(probability[9].toObject()["cinquina"].toDouble(), 0.000015);

  const CliResult calc =
      Cli({"--locale", "it_IT", "calc", "--stakes", "1", "2,50", "", "", "", "--n", "2", "--h", "2"});
  ASSERT_EQ(calc.code, 0) << calc.err;
  const QJsonObject c = calc.Json();
  EXPECT_EQ(c["played"].toInt(), 2);
  EXPECT_EQ(c["hit"].toInt(), 2);
  EXPECT_EQ(c["stakes"].toObject()["ambo"].toDouble(), 2.5);  // a decimal comma, as on the page
  EXPECT_EQ(c["wins"].toObject()["ambo"].toDouble(), 625);
  EXPECT_EQ(c["total_stake"].toDouble(), 3.5);
  // 625 of this is the ambo, 250 times its 2.50 stake; the remaining 11.2 comes from the stake of
  // 1 on the ambata.
  EXPECT_EQ(c["won_gross"].toDouble(), 636.2);
  // Searched in the raw text, because parsing the JSON would lose the two printed decimals.
  EXPECT_NE(calc.out.find("\"won_net\": 579.86\n"), std::string::npos) << calc.out;
  EXPECT_NE(calc.out.find("\"terno\": 0.00,"), std::string::npos) << calc.out;
  EXPECT_TRUE(c["all_wheels"].isBool());
}

TEST(Cli, TablesAreTheProntuariPages) {
  for (const char* locale : {"it_IT", "C"}) {
    SCOPED_TRACE(locale);
    const CliResult r = Cli({"--window-texts", "--locale", locale, "tables"});
    ASSERT_EQ(r.code, 0) << r.err;
    const QJsonObject o = r.Json();
    ProgramState state;
    state.LineBreak = "\r\n";
    // The C locale groups thousands with "," and marks decimals with ".", and the Italian
    // separators work the other way round. The window's own table filling, with CRLF line breaks,
    // is the reference for every text and cell.
    const Separators sep = std::string(locale) == "C" ? Separators{",", "."} : ItalianSeparators();
    const ReferenceTables t = FillTables(state, sep);
    EXPECT_EQ(o["Label1"].toString().toStdString(), t.payoutText);
    for (const auto& [name, grid] : {std::pair{"Grid1", &t.grid1}, std::pair{"Grid2", &t.grid2}}) {
      const QJsonArray rows = o[name].toArray();
      ASSERT_EQ(rows.size(), static_cast<qsizetype>(grid->size())) << name;
      for (std::size_t row = 0; row < grid->size(); ++row) {
        const QStringList cells = Strings(rows[static_cast<qsizetype>(row)]);
        ASSERT_EQ(cells.size(), kGridColumns);
        for (int col = 0; col < kGridColumns; ++col) {
          EXPECT_EQ(cells[col].toStdString(), (*grid)[row][col]) << name << " " << row << "," << col;
        }
      }
    }
    EXPECT_EQ(o["Grid1"].toArray()[90].toArray()[5].toString(),
              std::string(locale) == "C" ? "43,949,268" : "43.949.268");
  }
}

TEST(Cli, CalcIsTheCalculator) {
  // Each case pairs the tool's arguments with the window's inputs. n and h are the counts after
  // the selectors bound them: 12 and 15 become 10, an h of 8 is held to the 3 played, and 0 and −4
  // become 1.
  struct Case {
    std::vector<std::string> args;
    std::array<std::string, 5> stakes;
    int n, h;  // after the count selectors
    bool determinata, allWheels;
  } cases[] = {
      {{"--stakes", "1", "1", "", "", "", "--n", "2", "--h", "2"}, {"1", "1", "", "", ""}, 2, 2, false, false},
      {{"--stakes", "1", "", "", "", "", "--n", "1", "--h", "1", "--determinata"},
       {"1", "", "", "", ""},
       1,
       1,
       true,
       false},
      {{"--stakes", "", "", "", "", "1", "--n", "5", "--h", "5", "--all-wheels"},
       {"", "", "", "", "1"},
       5,
       5,
       false,
       true},
      {{"--stakes", "2,50", "-3", "x", "1.5", "", "--n", "12", "--h", "15"},
       {"2,50", "-3", "x", "1.5", ""},
       10,
       10,
       false,
       false},
      {{"--stakes", "1", "1", "1", "1", "1", "--n", "3", "--h", "8"}, {"1", "1", "1", "1", "1"}, 3, 3, false, false},
      {{"--stakes", "1", "1", "1", "1", "1", "--n", "0", "--h", "-4"}, {"1", "1", "1", "1", "1"}, 1, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " n=" + std::to_string(c.n));
    std::vector<std::string> args = {"--window-texts", "--locale", "it_IT", "calc"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = Cli(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const QJsonObject o = r.Json();

    // The window's calculator, run on the same inputs, gives the reference texts.
    CalculatorInput in;
    in.stakes = c.stakes;
    in.playedCaption = std::to_string(c.n);
    in.hitCaption = std::to_string(c.h);
    in.determinata = c.determinata;
    in.allWheels = c.allWheels;
    ProgramState state;
    const CalculatorResult want = ComputeWinnings(in, state, ItalianSeparators());
    ASSERT_TRUE(want.ok);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(o[QStringLiteral("Label4(%1)").arg(k)].toString().toStdString(), want.output.wins[k]);
    }
    EXPECT_EQ(o["Label6"].toString().toStdString(), want.output.totalStake);
    EXPECT_EQ(o["Label5(0)"].toString().toStdString(), want.output.grossTotal);
    EXPECT_EQ(o["Label5(1)"].toString().toStdString(), want.output.netTotal);
    EXPECT_EQ(o["Label2"].toString(), QString::number(c.n));
    EXPECT_EQ(o["Label3"].toString(), QString::number(c.h));
  }
  // --window-texts is accepted after the command as well.
  EXPECT_EQ(
      Cli({"--locale", "it_IT", "calc", "--window-texts", "--stakes", "1", "1", "", "", "", "--n", "2", "--h", "2"})
          .Json()["Label5(1)"]
          .toString(),
      "240,30");

  // Two stakes instead of five, a missing --h and a fractional count are all usage errors.
  ExpectFailure(Cli({"calc", "--stakes", "1", "1", "--n", "2", "--h", "2"}), 2);
  ExpectFailure(Cli({"calc", "--stakes", "1", "1", "1", "1", "1", "--n", "2"}), 2);
  ExpectFailure(Cli({"calc", "--stakes", "1", "1", "1", "1", "1", "--n", "2.5", "--h", "1"}), 2);
  // A stake too large for a finite result.
  ExpectFailure(Cli({"calc", "--stakes", "1e308", "1e308", "1e308", "1e308", "1e308", "--n", "10", "--h", "10"}), 1);
}

TEST(Cli, ImportBuildsTheArchive) {
  TempDir dir;
  const fs::path out = dir.path() / "estraz05";
  const fs::path data = SORTILUX_SHARED_DATA;
  // Runs only when the shared history is present: importing it must rebuild the shipped archive
  // byte for byte.
  if (fs::exists(data / "storico.txt")) {
    const CliResult r = Cli({"--window-texts", "import", (data / "storico.txt").string(), "--output", out.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(ReadFile(out) == ReadFile(data / "estraz05"));
    const QJsonObject o = r.Json();
    EXPECT_EQ(o["DrawCount"].toDouble(), 7365);
    EXPECT_EQ(o["first"].toString(), "07gen1939");
    EXPECT_EQ(o["last"].toString(), "21ago2026");
    EXPECT_EQ(o["folded"].toArray().size(), 5);
    // The readable output dates the same draws the ISO way.
    const QJsonObject readable = Cli({"import", (data / "storico.txt").string(), "--output", out.string()}).Json();
    EXPECT_EQ(readable["first_date"].toString(), "1939-01-07");
    EXPECT_EQ(readable["last_date"].toString(), "2026-08-21");
    const QJsonObject folded = readable["folded"].toArray().first().toObject();
    EXPECT_EQ(folded["from"].toString().size(), 10);
    EXPECT_EQ(folded["from"].toString()[4], '-') << folded["from"].toString().toStdString();
  }

  // Bad input or an unwritable output: exit 1, and the existing output is untouched.
  WriteFile(out, "vecchio");
  const fs::path history = dir.path() / "storico.txt";
  // Each case is a history text, an output path and a part of the message that must appear. The
  // cases are a line with four numbers, one wheel with two results on one date, an empty file, and
  // an output folder that does not exist.
  struct Case {
    std::string text;
    fs::path output;
    const char* says;
  } cases[] = {
      {"1939/01/07\tBA\t1\t2\t3\t4\t5\n1939/01/07\tBA\t1\t2\t3\t4\r\n", out, "riga 2: "},
      {"1939/01/07\tRM\t1\t2\t3\t4\t5\n1939/01/07\tRM\t1\t2\t3\t4\t6\n", out, "riga 2: risultato di RM"},
      {"", out, "nessuna estrazione"},
      {"1939/01/07\tBA\t1\t2\t3\t4\t5\n", dir.path() / "manca" / "estraz05", "manca"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    WriteFile(history, c.text);
    const CliResult r = Cli({"import", history.string(), "--output", c.output.string()});
    ExpectFailure(r, 1);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The earlier output survives every failed import.
    EXPECT_EQ(ReadFile(out), "vecchio");
  }
  ExpectFailure(Cli({"import", (dir.path() / "nessuno.txt").string(), "--output", out.string()}), 1);
  // An import without --output, or without a history file, is a usage error.
  ExpectFailure(Cli({"import", history.string()}), 2);
  ExpectFailure(Cli({"import", "--output", out.string()}), 2);
  EXPECT_EQ(ReadFile(out), "vecchio");
}

TEST_F(CliTest, UpdateReplacesTheArchiveOnlyOnSuccess) {
  WriteRecords(RandomDraws(3, 5));
  const std::string old = ReadFile(archive);
  std::string longer = old;  // the held draws and two more
  for (const auto& r : RandomDraws(2, 6)) longer += r;
  std::string changed;  // five draws that are not the held ones
  for (const auto& r : RandomDraws(5, 6)) changed += r;
  TestHttpServer server;
  // The tool asks for lotto/estraz05 below the server address, whether or not that address ends in
  // a slash.
  server.Route("/ok/lotto/estraz05", CannedResponse(200, QByteArray::fromStdString(longer)));
  server.Route("/changed/lotto/estraz05", CannedResponse(200, QByteArray::fromStdString(changed)));
  server.Route("/html/lotto/estraz05", CannedResponse(200, "<html></html>"));

  // An unrouted path answers 404. That and an HTML page both fail and leave the archive as it was.
  const CliResult missing = Run({"update", "--server", server.Url("/nothing").toStdString()});
  ExpectFailure(missing, 1);
  EXPECT_NE(missing.err.find("Errore durante il download!"), std::string::npos);
  EXPECT_NE(missing.err.find("il server ha risposto 404"), std::string::npos);
  ExpectFailure(Run({"update", "--server", server.Url("/html").toStdString()}), 1);
  EXPECT_EQ(ReadFile(archive), old);

  // Draws already held are changed only with --force.
  const CliResult refused = Run({"update", "--server", server.Url("/changed").toStdString()});
  ExpectFailure(refused, 1);
  EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadFile(archive), old);

  const CliResult ok = Texts({"update", "--server", server.Url("/ok/").toStdString()});
  ASSERT_EQ(ok.code, 0) << ok.err;
  EXPECT_EQ(ok.Json()["DrawCount"].toDouble(), 5);
  EXPECT_EQ(ok.Json()["message"].toString(), "Download completato con successo");
  EXPECT_EQ(ReadFile(archive), longer);
  // What happened, for the player, on standard error.
  EXPECT_EQ(ok.err, "Aggiornato: 2 nuove estrazioni, l'ultima è la n. 5\n");
  const CliResult again = Run({"update", "--server", server.Url("/ok/").toStdString()});
  ASSERT_EQ(again.code, 0) << again.err;
  // A second run with nothing new still succeeds.
  EXPECT_EQ(again.err, "L'archivio era già aggiornato\n");

  const CliResult forced = Run({"update", "--server", server.Url("/changed").toStdString(), "--force"});
  ASSERT_EQ(forced.code, 0) << forced.err;
  // --force lets the held draws be replaced.
  EXPECT_EQ(ReadFile(archive), changed);
}

TEST_F(CliTest, UpdateFromTheOfficialHistory) {
  const SharedHistory* shared = SharedData();
  if (!shared) GTEST_SKIP() << "no shared data";
  // The first 7300 records of the shared archive, at 119 bytes each.
  WriteRecords({shared->archive.substr(0, 7300 * 119)});
  const std::string first7300 = ReadFile(archive);
  TestHttpServer server;
  const QByteArray zip = QByteArray::fromStdString(MakeZip({{"storico.txt", shared->history}}));
  server.Route("/storico.zip", CannedResponse(200, zip));
  server.Route("/bomb.zip", CannedResponse(200, QByteArray::fromStdString(MakeZip({{"storico.txt", "", 65 << 20}}))));
  server.Route("/corrupt.zip", CannedResponse(200, zip.left(zip.size() / 2)));
  server.Route("/other.zip", CannedResponse(200, QByteArray::fromStdString(MakeZip({{"logo.png", "PNG"}}))));
  // Each bad zip fails and leaves the archive untouched.
  for (const char* bad : {"/bomb.zip", "/corrupt.zip", "/other.zip"}) {
    SCOPED_TRACE(bad);
    ExpectFailure(Run({"update", "--history", server.Url(bad).toStdString()}), 1);
    EXPECT_EQ(ReadFile(archive), first7300);
  }
  // The addresses of the setting, tried in order, when no server is set.
  qputenv("SORTILUX_SERVER", "");
  qputenv("SORTILUX_HISTORY_URL", (server.Url("/gone.zip") + "  " + server.Url("/storico.zip")).toLatin1());
  const CliResult ok = Run({"update"});
  qunsetenv("SORTILUX_HISTORY_URL");
  ASSERT_EQ(ok.code, 0) << ok.err;
  EXPECT_EQ(ok.Json()["draws"].toDouble(), 7365);
  EXPECT_EQ(ok.err, "Aggiornato: 65 nuove estrazioni, l'ultima è la n. 7365 del 21 ago 2026\n");
  EXPECT_EQ(ReadFile(archive), shared->archive);
  // The request log shows that the missing address was tried before the good one.
  EXPECT_EQ(server.requests, (QStringList{"/bomb.zip", "/corrupt.zip", "/other.zip", "/gone.zip", "/storico.zip"}));
  // A server and a history address given together are a usage error.
  ExpectFailure(Run({"update", "--server", "http://127.0.0.1:9", "--history", "http://127.0.0.1:9/x"}), 2);
}

// Every failure names the path, and nothing but a regular file is read or replaced.
TEST_F(CliTest, PathsThatAreNotRegularFiles) {
  WriteRecords(RandomDraws(3, 5));
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path toDevice = dir.path() / "dispositivo";
  fs::create_symlink("/dev/null", toDevice);
  const fs::path dangling = dir.path() / "appeso";
  fs::create_symlink(dir.path() / "manca", dangling);
  const fs::path history = dir.path() / "storico.txt";
  WriteFile(history, "2020/01/02\tBA\t1\t2\t3\t4\t5\n");
  // A fifo, a link to a device, a dangling link and a folder, each tried as the archive, as the
  // import's output and as the import's input.
  for (const fs::path& path : {fifo, toDevice, dangling, dir.path()}) {
    SCOPED_TRACE(path.string());
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--archive", path.string(), "forecast", "--method", "MAGIC"},
             {"--archive", path.string(), "info"},
             {"--archive", path.string(), "update", "--server", "http://127.0.0.1:9"},
             {"import", history.string(), "--output", path.string()},
             {"import", path.string(), "--output", (dir.path() / "nuovo").string()}}) {
      const CliResult r = Cli(args);
      ExpectFailure(r, 1);
      EXPECT_NE(r.err.find(path.string()), std::string::npos) << r.err;
    }
  }
  // The fifo is still a fifo and the device is untouched, and neither the dangling link's target
  // nor the import's output was created.
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_FALSE(fs::exists(dir.path() / "manca"));
  EXPECT_FALSE(fs::exists(dir.path() / "nuovo"));
  // An empty output path is a usage error.
  ExpectFailure(Cli({"import", history.string(), "--output", ""}), 2);
}

// Six draws with delays to count by hand. BARI is not drawn in the third; CAGLIARI
// only there.
std::vector<std::string> CountableDraws() {
  const auto draw = [](std::array<int, 5> bari, std::array<int, 5> cagliari = {}) {
    DrawNumbersList d{};
    d[0] = bari;
    d[1] = cagliari;
    return d;
  };
  // BARI is drawn five times, so draw 4 of the archive is BARI's third draw. Number 7 comes out on
  // BARI in draws 2 and 5, and on CAGLIARI in draw 3.
  const DrawNumbersList draws[] = {draw({1, 2, 3, 4, 5}),      draw({7, 10, 20, 30, 40}), draw({}, {7, 8, 9, 60, 61}),
                                   draw({11, 12, 13, 14, 15}), draw({7, 10, 21, 31, 41}), draw({50, 51, 52, 53, 54})};
  std::vector<std::string> records;
  for (int i = 0; i < 6; ++i) records.push_back(MakeRecord(DateFor(i + 1), draws[i]));
  return records;
}

// Finds the row whose numbers match exactly; a missing row counts as a failure and yields an empty
// object.
QJsonObject RowOf(const QJsonObject& result, std::vector<int> numbers) {
  for (const auto& row : result["rows"].toArray()) {
    std::vector<int> got;
    for (const auto& n : row.toObject()["numbers"].toArray()) got.push_back(n.toInt());
    if (got == numbers) return row.toObject();
  }
  ADD_FAILURE() << "no row " << numbers[0];
  return {};
}

// Checks the five figures of a row, the two fractional ones to double precision.
void ExpectFigures(const QJsonObject& row, int frequency, double expected, int current, int longest, double average) {
  EXPECT_EQ(row["frequency"].toInt(), frequency);
  EXPECT_DOUBLE_EQ(row["expected_frequency"].toDouble(), expected);
  EXPECT_EQ(row["current_delay"].toInt(), current);
  EXPECT_EQ(row["max_delay"].toInt(), longest);
  EXPECT_DOUBLE_EQ(row["average_delay"].toDouble(), average);
}

TEST_F(CliTest, StatsCountsDelaysAndFrequencies) {
  WriteRecords(CountableDraws());
  // The wheel name matches regardless of letter case and is given back in capitals.
  const QJsonObject bari = Run({"stats", "--wheel", "bari", "--sorte", "estratto"}).Json();
  EXPECT_EQ(bari["wheel"].toString(), "BARI");
  EXPECT_EQ(bari["sorte"].toString(), "estratto");
  EXPECT_EQ(bari["from"].toInt(), 1);
  EXPECT_EQ(bari["to"].toInt(), 6);
  // Expected frequency is draws × 5 / 90 rounded to hundredths, so 5 × 5 / 90 ≈ 0.278 gives 0.28.
  // The average delay works out to (draws − frequency) / (frequency + 1); for 7 that is (5 − 2) /
  // 3 = 1.
  EXPECT_EQ(bari["draws"].toInt(), 5);  // the third draw has no BARI
  ASSERT_EQ(bari["rows"].toArray().size(), 90);
  EXPECT_EQ(bari["rows"].toArray()[0].toObject()["numbers"].toArray()[0].toInt(), 1);  // numbers order
  ExpectFigures(RowOf(bari, {7}), 2, 0.28, 1, 1, 1.0);   // out in the 2nd and 4th wheel draws
  ExpectFigures(RowOf(bari, {1}), 1, 0.28, 4, 4, 2.0);   // out in the first only
  ExpectFigures(RowOf(bari, {54}), 1, 0.28, 0, 4, 2.0);  // out in the last: the run before is the longest
  ExpectFigures(RowOf(bari, {90}), 0, 0.28, 5, 5, 5.0);  // never out

  const QJsonObject pairs = Run({"stats", "--wheel", "BARI", "--sorte", "ambo"}).Json();
  // There are 90 × 89 / 2 = 4005 pairs, and 5 × 10 / 4005 ≈ 0.012 gives 0.01.
  ASSERT_EQ(pairs["rows"].toArray().size(), 4005);
  ExpectFigures(RowOf(pairs, {7, 10}), 2, 0.01, 1, 1, 1.0);
  EXPECT_EQ(pairs["rows"].toArray()[4004].toObject()["numbers"], QJsonArray({89, 90}));

  // TUTTE counts the CAGLIARI draw too.
  const QJsonObject all = Run({"stats", "--wheel", "TUTTE", "--sorte", "estratto"}).Json();
  // TUTTE counts all six draws. 7 comes out three times, so (6 − 3) / 4 = 0.75.
  EXPECT_EQ(all["draws"].toInt(), 6);
  EXPECT_EQ(RowOf(all, {7})["frequency"].toInt(), 3);
  EXPECT_DOUBLE_EQ(RowOf(all, {7})["average_delay"].toDouble(), 0.75);

  // A reversed range, and one beyond the archive.
  const QJsonObject part = Run({"stats", "--wheel", "BARI", "--sorte", "estratto", "--from", "4", "--to", "2"}).Json();
  // The bounds are put back in order. Of draws 2 to 4 only 2 and 4 hold BARI, and 7 out once gives
  // (2 − 1) / 2 = 0.5 and 2 × 5 / 90 ≈ 0.11.
  EXPECT_EQ(part["from"].toInt(), 2);
  EXPECT_EQ(part["to"].toInt(), 4);
  EXPECT_EQ(part["draws"].toInt(), 2);
  ExpectFigures(RowOf(part, {7}), 1, 0.11, 1, 1, 0.5);
  const QJsonObject wide = Run({"stats", "--wheel", "BARI", "--sorte", "estratto", "--from=-3", "--to", "99"}).Json();
  // Bounds beyond the archive are held to 1 and 6.
  EXPECT_EQ(wide["from"].toInt(), 1);
  EXPECT_EQ(wide["to"].toInt(), 6);

  // The longest current delays first, three of them, ties by number.
  const QJsonObject top =
      Run({"stats", "--wheel", "BARI", "--sorte", "estratto", "--by", "current-delay", "--top", "3"}).Json();
  QList<int> numbers;
  for (const auto& row : top["rows"].toArray()) numbers << row.toObject()["numbers"].toArray()[0].toInt();
  // Numbers never out on BARI share the longest current delay, 5, and 6, 8 and 9 are the lowest of
  // them.
  EXPECT_EQ(numbers, (QList<int>{6, 8, 9}));
}

TEST_F(CliTest, StatsCsvIsTheExportOfTheWindow) {
  WriteRecords(RandomDraws(40, 5));
  const CliResult csv = Run({"stats", "--wheel", "ROMA", "--sorte", "ambo", "--by", "frequency", "--format", "csv"});
  ASSERT_EQ(csv.code, 0) << csv.err;
  const auto table = DrawTable::Load(archive);
  ASSERT_TRUE(table.has_value());
  // The window's computation, sorted by frequency and exported through StatsCsv, is the reference.
  StatsResult expected = ComputeStats(*table, {7, Sorte::Ambo, {}, {}});
  SortRows(expected.rows, StatsOrder::Frequency);
  EXPECT_EQ(csv.out, StatsCsv(expected));
  // A UTF-8 byte-order mark, then headings separated by semicolons.
  EXPECT_EQ(csv.out.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(csv.out.find("Numero 1;Numero 2;Frequenza;Attesa;"), std::string::npos);
}

TEST_F(CliTest, StatsErrors) {
  WriteRecords(CountableDraws());
  // A missing wheel or sorte, an unknown wheel, sorte, order or format, a negative or malformed
  // --top, a fractional bound and a stray argument are all usage errors.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"stats"},
                                             {"stats", "--sorte", "ambo"},
                                             {"stats", "--wheel", "BARI"},
                                             {"stats", "--wheel", "LONDRA", "--sorte", "ambo"},
                                             {"stats", "--wheel", "BARI", "--sorte", "cinquina"},
                                             {"stats", "--wheel", "BARI", "--sorte", "ambo", "--by", "luck"},
                                             {"stats", "--wheel", "BARI", "--sorte", "ambo", "--top", "-1"},
                                             {"stats", "--wheel", "BARI", "--sorte", "ambo", "--top", "3x"},
                                             {"stats", "--wheel", "BARI", "--sorte", "ambo", "--from", "1.5"},
                                             {"stats", "--wheel", "BARI", "--sorte", "ambo", "--format", "xml"},
                                             {"stats", "--wheel", "BARI", "--sorte", "ambo", "extra"}}) {
    SCOPED_TRACE(args.size() > 1 ? args[args.size() - 1] : args[0]);
    ExpectFailure(Run(args), 2);
  }
  // A missing archive exits with 1 rather than as a usage error.
  archive = (dir.path() / "nothing").string();
  ExpectFailure(Run({"stats", "--wheel", "BARI", "--sorte", "ambo"}), 1);
}

TEST(Cli, UsageErrors) {
  // No arguments, an unknown command or option, a missing option value, an unknown locale, an
  // option the command does not take and an empty archive path are all usage errors.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{},
                                                                                    {"bogus"},
                                                                                    {"--archive"},
                                                                                    {"--locale", "xx_QQ", "tables"},
                                                                                    {"--frobnicate", "info"},
                                                                                    {"tables", "extra"},
                                                                                    {"info", "--check"},
                                                                                    {"update", "--server"},
                                                                                    {"--archive", "", "info"},
                                                                                    {"--archive=", "info"},
                                                                                    {"info", "--archive", ""}}) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    ExpectFailure(Cli(args), 2);
  }
  const CliResult help = Cli({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("forecast --method"), std::string::npos);
}

// A stream that refuses every byte, as standard output does when the disk is full
// or the reader has gone.
class RefusingBuffer : public std::streambuf {
 protected:
  // Every write fails, so the stream goes bad and the tool has to notice it.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(Cli, AFailedWriteOfTheResultIsAFailure) {
  RefusingBuffer refusing;
  std::ostream out(&refusing);
  std::ostringstream err;
  // The streams go straight to RunCli, so the refused write happens inside this process.
  EXPECT_EQ(cli::RunCli({"tables"}, out, err, fs::temp_directory_path()), cli::kExitFailure);
  EXPECT_EQ(err.str(), "sortilux-cli: scrittura del risultato non riuscita\n");

  // The program, with its standard output on a full device.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  QProcess p;
  // Every write to /dev/full fails, which gives the same failure at the level of a process.
  p.setStandardOutputFile("/dev/full");
  p.start(SORTILUX_CLI_PATH, {"tables"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_EQ(p.readAllStandardError().toStdString(), "sortilux-cli: scrittura del risultato non riuscita\n");
}

// The built program itself: exit codes, streams, and the default archive beside it.
TEST(CliProgram, RunsAsAProcess) {
  QProcess p;
  // A non-numeric draw number is a usage error, exit 2.
  p.start(SORTILUX_CLI_PATH, {"show", "x"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 2);
  EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
  EXPECT_TRUE(p.readAllStandardError().startsWith("sortilux-cli: "));

  TempDir dir;
  WriteArchive(dir.path(), RandomDraws(2, 9));
  p.start(SORTILUX_CLI_PATH,
          {"--archive", QString::fromStdString((dir.path() / "dati" / "estraz05").string()), "--window-texts", "info"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  EXPECT_EQ(o["DrawCount"].toDouble(), 2);
}

TEST(CliProgram, ReadsNumbersTheSameOnAnItalianDesktop) {
  // Qt sets the C library's locale from the environment; "2.50" and "2,50" stay two and
  // a half whatever the desktop's language.
  for (const char* locale : {"C", "it_IT.UTF-8"}) {
    for (const char* stake : {"2.50", "2,50"}) {
      QProcess p;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("LC_ALL", locale);
      p.setProcessEnvironment(env);
      p.start(SORTILUX_CLI_PATH,
              {"--window-texts", "--locale", "it_IT", "calc", "--stakes", "", stake, "", "", "", "--n", "2", "--h", "2"});
      ASSERT_TRUE(p.waitForFinished(30000));
      EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
      const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
      // 2.50 times 250 gives 625, written with the Italian comma, under either C library locale
      // and for either spelling of the stake.
      EXPECT_EQ(o["Label4(1)"].toString(), "625,00") << locale << " " << stake;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // for the update; no widgets
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
