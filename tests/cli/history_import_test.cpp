/*
 * Tests ImportHistory, which turns tab-separated history text (date, wheel code, five numbers per
 * line) into a fixed-record draw archive, and WriteFileAtomically, which replaces a file's bytes.
 * The helpers in the anonymous namespace build input lines from a wheel index into kCodes. They
 * also slice the archive back into record dates and ten-character wheel fields, so each test can
 * state its input by index and check exact bytes. The tests cover input order and line endings,
 * Italian dates, folding lone wheels into nearby draws, numbered line errors and atomic
 * replacement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/draw_archive.hpp"
#include "archive/history_import.hpp"
#include "test_support.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

// Each code's position is the wheel index that Line takes and Wheel reads back, so index 7 is RM
// and index 10 is the wheel the tests call NAZIONALE.
const char* const kCodes[] = {"BA", "CA", "FI", "GE", "MI", "NA", "PA", "RM", "TO", "VE", "RN"};

// One line of the history text; wheel is 0-based in record order.
std::string Line(const std::string& date, int wheel, int first = 1) {
  // Fields are joined by tabs and the line ends in CRLF; with first = 1 the numbers are 1 to 5,
  // and first above 86 would push a number past 90.
  std::string s = date + "\t" + kCodes[wheel];
  for (int j = 0; j < 5; ++j) s += "\t" + std::to_string(first + j);
  return s + "\r\n";
}

// A draw with the given wheels (numbers first + 0..4 on each).
std::string Draw(const std::string& date, const std::vector<int>& wheels, int first = 1) {
  std::string s;
  for (int w : wheels) s += Line(date, w, first);
  return s;
}

// Gives wheel indices 0 to 10 in ascending order minus those listed, e.g. AllBut({0, 1, 10}) gives
// the eight wheels 2 to 9.
std::vector<int> AllBut(std::initializer_list<int> missing) {
  std::vector<int> w;
  for (int i = 0; i < 11; ++i)
    if (std::find(missing.begin(), missing.end(), i) == missing.end()) w.push_back(i);
  return w;
}

std::vector<std::string> Dates(const std::string& archive) {
  std::vector<std::string> d;
  // Each record starts with a nine-character date such as "07gen1939"; the loop condition drops
  // any trailing bytes shorter than a whole record.
  for (std::size_t i = 0; i + kRecordLength <= archive.size(); i += kRecordLength) d.push_back(archive.substr(i, 9));
  return d;
}

std::string Wheel(const std::string& archive, int record, int wheel) {
  // Wheel w sits after the date at offset 9 + 10 * w as five two-digit numbers, so record 0 wheel
  // 1 is bytes 19 to 28; an undrawn wheel reads as ten spaces.
  return archive.substr(record * kRecordLength + 9 + 10 * wheel, 10);
}

}  // namespace

TEST(HistoryImport, ReproducesTheSharedArchive) {
  const fs::path data = SORTILUX_SHARED_DATA;
  // Skipped, not failed, when the shared history or its archive is absent.
  if (!fs::exists(data / "storico.txt") || !fs::exists(data / "estraz05")) GTEST_SKIP() << "no shared data";
  const std::string history = ReadFile(data / "storico.txt");
  const std::string expected = ReadFile(data / "estraz05");

  const HistoryImport result = ImportHistory(history);
  ASSERT_TRUE(result.ok()) << result.error->Text();
  EXPECT_EQ(result.DrawCount(), 7365u);
  EXPECT_TRUE(result.archive == expected);  // byte for byte (no diff dump of 876 kB)
  EXPECT_EQ(result.folded.size(), 5u);

  // The same lines in reverse order and with LF endings give the same archive.
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < history.size();) {
    // When no newline remains, end is npos and end - start wraps to a huge count that substr
    // clamps to the rest of the text; start then jumps to the text's size to end the loop.
    std::size_t end = history.find('\n', start);
    std::string line = history.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end == std::string::npos ? history.size() : end + 1;
  }
  std::string reversed;
  // Every line, blank ones included, goes back with a bare LF in reverse order, so a matching
  // archive shows that record order comes from the dates, not from input order.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) reversed += *it + "\n";
  const HistoryImport again = ImportHistory(reversed);
  ASSERT_TRUE(again.ok()) << again.error->Text();
  EXPECT_TRUE(again.archive == expected);
}

TEST(HistoryImport, RecordLayout) {
  // Out of order, LF and CRLF mixed, single-digit numbers, a wheel missing, a line
  // repeated with the same numbers, a byte order mark, blank lines.
  std::string text = "\xEF\xBB\xBF" + Draw("2026/08/21", AllBut({})) + "\n" + Draw("1939/01/07", AllBut({0, 1, 10}));
  text += "1939/01/07\tBA\t58\t22\t7\t49\t69\n";
  text += "1939/01/07\tBA\t58\t22\t7\t49\t69\r\n\r\n";
  const HistoryImport r = ImportHistory(text);
  ASSERT_TRUE(r.ok()) << r.error->Text();
  ASSERT_EQ(r.DrawCount(), 2u);
  EXPECT_TRUE(IsValidArchive(r.archive));
  // Records come out in ascending date order, with a three-letter Italian month.
  EXPECT_EQ(Dates(r.archive), (std::vector<std::string>{"07gen1939", "21ago2026"}));
  // Numbers keep their line order (58 22 7 49 69) with 7 padded to 07, and the repeated line
  // leaves a single copy.
  EXPECT_EQ(Wheel(r.archive, 0, 0), "5822074969");
  EXPECT_EQ(Wheel(r.archive, 0, 1), "          ");   // CAGLIARI not drawn
  EXPECT_EQ(Wheel(r.archive, 0, 10), "          ");  // nor NAZIONALE
  EXPECT_EQ(Wheel(r.archive, 1, 10), "0102030405");
}

TEST(HistoryImport, ItalianMonthNames) {
  std::string text;
  // The month is zero-padded, e.g. m = 3 gives "2001/03/09"; the twelve one-wheel lines, a month
  // apart, stay twelve records.
  for (int m = 1; m <= 12; ++m) text += Line("2001/" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "/09", 0);
  const HistoryImport r = ImportHistory(text);
  ASSERT_TRUE(r.ok()) << r.error->Text();
  EXPECT_EQ(Dates(r.archive),
            (std::vector<std::string>{"09gen2001", "09feb2001", "09mar2001", "09apr2001", "09mag2001", "09giu2001",
                                      "09lug2001", "09ago2001", "09set2001", "09ott2001", "09nov2001", "09dic2001"}));
}

// As these cases show, a lone wheel joins a draw at most three days away on either side that lacks
// that wheel and has at least nine wheels. The nearer draw wins and a tie goes to the earlier one;
// otherwise the line stays a record of its own.
TEST(HistoryImport, FoldsALoneWheelIntoItsDraw) {
  const int RM = 7;
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> dates;
    std::string romaOfFirst;  // ROMA of the first record afterwards
    std::size_t folded;
  } cases[] = {
      {"two days later, draw lacks the wheel",
       Draw("1962/06/04", AllBut({RM})) + Line("1962/06/02", RM, 40),
       {"04giu1962"},
       "4041424344",
       1},
      {"three days before",
       Line("1962/06/07", RM, 40) + Draw("1962/06/04", AllBut({RM})),
       {"04giu1962"},
       "4041424344",
       1},
      {"four days apart: a draw of its own",
       Draw("1962/06/04", AllBut({RM})) + Line("1962/06/08", RM, 40),
       {"04giu1962", "08giu1962"},
       "          ",
       0},
      {"the neighbour already has the wheel",
       Draw("1962/06/04", AllBut({})) + Line("1962/06/05", RM, 40),
       {"04giu1962", "05giu1962"},
       "0102030405",
       0},
      {"the neighbour has only eight wheels",
       Draw("1962/06/04", AllBut({RM, 9, 10})) + Line("1962/06/05", RM, 40),
       {"04giu1962", "05giu1962"},
       "          ",
       0},
      {"nine wheels are enough",
       Draw("1962/06/04", AllBut({RM, 10})) + Line("1962/06/05", RM, 40),
       {"04giu1962"},
       "4041424344",
       1},
      {"the nearer of two candidates",
       Draw("1962/12/10", AllBut({RM})) + Line("1962/12/12", RM, 40) + Draw("1962/12/13", AllBut({RM}), 50),
       {"10dic1962", "13dic1962"},
       "          ",
       1},
      {"the earlier of two equally near",
       Draw("1962/12/10", AllBut({RM})) + Line("1962/12/12", RM, 40) + Draw("1962/12/14", AllBut({RM}), 50),
       {"10dic1962", "14dic1962"},
       "4041424344",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HistoryImport r = ImportHistory(c.text);
    ASSERT_TRUE(r.ok()) << r.error->Text();
    EXPECT_EQ(Dates(r.archive), c.dates);
    // Only record 0's ROMA is read: with two candidates it tells whether the lone line joined the
    // earlier draw (40 to 44) or stayed blank because it joined the later one.
    EXPECT_EQ(Wheel(r.archive, 0, RM), c.romaOfFirst);
    EXPECT_EQ(r.folded.size(), c.folded);
  }
}

TEST(HistoryImport, BadLinesStopWithTheirNumber) {
  const std::string good = Line("1939/01/07", 0);
  struct Case {
    std::string line;
    const char* says;
  } cases[] = {
      {"1939/01/07\tBA\t1\t2\t3\t4\r\n", "7 campi"},
      {"1939/01/07 BA 1 2 3 4 5\n", "7 campi"},
      {"1939/01/07\tBA\t1\t2\t3\t4\t5\t6\n", "7 campi"},
      {"1939/13/07\tBA\t1\t2\t3\t4\t5\n", "data non valida"},
      {"1939/02/29\tBA\t1\t2\t3\t4\t5\n", "data non valida"},
      {"07/01/1939\tBA\t1\t2\t3\t4\t5\n", "data non valida"},
      {"39/01/07\tBA\t1\t2\t3\t4\t5\n", "data non valida"},
      {"1939/01/07\tXX\t1\t2\t3\t4\t5\n", "ruota sconosciuta \"XX\""},
      {"1939/01/07\tba\t1\t2\t3\t4\t5\n", "ruota sconosciuta"},
      {"1939/01/07\tBA\t0\t2\t3\t4\t5\n", "numero non valido \"0\" in posizione 1"},
      {"1939/01/07\tBA\t1\t2\t91\t4\t5\n", "numero non valido \"91\""},
      {"1939/01/07\tBA\t1\t2\t3\t4\t7a\n", "numero non valido \"7a\""},
      {"1939/01/07\tBA\t1\t2\t3\t\t5\n", "numero non valido \"\""},
      {"1939/01/07\tBA\t1\t2\t3\t-4\t5\n", "numero non valido"},
      {"1939/01/07\tBA\t1\t2\t3\t004\t5\n", "numero non valido"},
      {"1939/01/07\tBA\t1\t2\t3\t2\t5\n", "il numero 2 compare due volte"},
      {"1939/01/07\tBA\t1\t2\t3\t3\t5\n", "il numero 3 compare due volte"},  // side by side
      {"1939/01/07\tBA\t1\t2\t3\t4\t\xff\xfe\n", "numero non valido \"??\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const HistoryImport r = ImportHistory(good + "\n" + c.line + good);  // the bad line is line 3
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.archive.empty());
    EXPECT_EQ(r.error->line, 3u);
    EXPECT_NE(r.error->message.find(c.says), std::string::npos) << r.error->message;
    EXPECT_EQ(r.error->Text().rfind("riga 3: ", 0), 0u);
  }
}

TEST(HistoryImport, ConflictsAndEmptyText) {
  const std::string text = Line("1939/01/07", 7) + Line("1939/01/14", 7) + Line("1939/01/07", 7, 2);
  const HistoryImport r = ImportHistory(text);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error->line, 3u);
  EXPECT_EQ(r.error->message, "risultato di RM del 1939/01/07 diverso da quello della riga 1");

  // Text with no data lines, even if it holds blank lines or only a byte order mark, gives an
  // error tied to no line, so line is 0.
  for (const std::string empty : {"", "\r\n\n  \n", "\xEF\xBB\xBF"}) {
    const HistoryImport e = ImportHistory(empty);
    ASSERT_FALSE(e.ok());
    EXPECT_EQ(e.error->line, 0u);
    EXPECT_EQ(e.error->Text(), "nessuna estrazione nel testo");
  }
}

TEST(WriteFileAtomically, ReplacesWholeOrNotAtAll) {
  TempDir dir;
  const fs::path file = dir.path() / "estraz05";
  WriteFile(file, "vecchio");
  // An unusual mode is set so the check below can show that the replaced file keeps its old
  // permissions.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  // An empty result means success; on failure it holds a non-empty message.
  EXPECT_FALSE(WriteFileAtomically(file, "nuovo contenuto"));
  EXPECT_EQ(ReadFile(file), "nuovo contenuto");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);

  // A symbolic link keeps pointing at the file, which gets the new bytes.
  const fs::path link = dir.path() / "collegamento";
  fs::create_symlink(file, link);
  // Writing through the link changes its target's bytes and leaves the link a link.
  EXPECT_FALSE(WriteFileAtomically(link, "via collegamento"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(file), "via collegamento");
  fs::remove(link);

  // Targets that cannot be written: the old bytes stay, nothing else appears.
  fs::create_directory(dir.path() / "cartella");
  for (const fs::path& bad :
       {dir.path() / "manca" / "estraz05", dir.path() / "cartella", dir.path() / "estraz05" / "sotto"}) {
    const auto error = WriteFileAtomically(bad, "x");
    ASSERT_TRUE(error) << bad;
    EXPECT_FALSE(error->empty());
  }
  EXPECT_EQ(ReadFile(file), "via collegamento");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  // Only the two entries made on purpose remain, so no write left a temporary file in the
  // directory.
  EXPECT_EQ(names, (std::vector<std::string>{"cartella", "estraz05"}));
}
