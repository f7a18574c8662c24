/*
 * Checks how a downloaded history, zipped or plain text, becomes an archive. It covers which zip
 * entry is read, which downloads are refused and with which message, and when the result extends,
 * matches or changes the draws already held. Relabel and SmallHistory build the inputs. MakeZip
 * and SharedData come from the zip fixture, and ImportHistory gives the archive that a history
 * text makes.
 */
#include "storage/history_source.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "test_support.hpp"
#include "zip_fixture.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

// Rewrites every little-endian copy of the 32-bit value `from` to `to`: a zip whose
// headers lie about an entry's expanded size.
std::string Relabel(std::string zip, std::uint32_t from, std::uint32_t to) {
  auto le = [](std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
  };
  const std::string f = le(from), t = le(to);
  // The search resumes four bytes on, past the bytes just written. Example: 200 << 20 is
  // 0x0C800000, searched as the bytes 00 00 80 0C, and every copy in the zip is rewritten.
  for (std::size_t at = zip.find(f); at != std::string::npos; at = zip.find(f, at + 4)) zip.replace(at, 4, t);
  return zip;
}

// A small history of its own: draws on `days` days of January 2020, every wheel.
std::string SmallHistory(int days, int shift = 0) {
  static const char* codes[] = {"BA", "CA", "FI", "GE", "MI", "NA", "PA", "RM", "TO", "VE", "RN"};
  std::string text;
  for (int d = 1; d <= days; ++d) {
    for (int w = 0; w < 11; ++w) {
      text += "2020/01/" + std::string(d < 10 ? "0" : "") + std::to_string(d) + "\t" + codes[w];
      // Example: day 1, wheel 0, position 0 with shift 0 gives 1 + 1 % 90 = 2. A nonzero shift
      // moves every number, so the same days carry different draws.
      for (int j = 0; j < 5; ++j) text += "\t" + std::to_string(1 + (d + shift + w * 5 + j * 17) % 90);
      text += "\n";
    }
  }
  return text;
}

}  // namespace

TEST(HistorySource, OfficialZipBringsAnOlderArchiveToTheBundledOne) {
  const SharedHistory* shared = SharedData();
  if (!shared) GTEST_SKIP() << "no shared data beside the repository";
  // The first 7300 records of the bundled archive stand for an older user archive.
  const std::string older = shared->archive.substr(0, std::size_t{7300} * kRecordLength);
  // The same history is offered zipped and as plain text; both must give the bundled archive byte
  // for byte.
  for (const auto& download : {MakeZip({{"storico.txt", shared->history}}), shared->history}) {
    const HistoryUpdate update = ArchiveFromHistoryDownload(download, older);
    ASSERT_TRUE(update.ok()) << *update.error;
    EXPECT_EQ(update.currentDraws, 7300u);
    EXPECT_EQ(update.draws, shared->archive.size() / kRecordLength);
    EXPECT_FALSE(update.changesHeldDraws);
    EXPECT_FALSE(update.unchanged);
    EXPECT_TRUE(update.archive == shared->archive);
  }
  // Up to date already.
  const HistoryUpdate again = ArchiveFromHistoryDownload(MakeZip({{"storico.txt", shared->history}}), shared->archive);
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again.unchanged);
}

TEST(HistorySource, PicksTheHistoryEntryOfTheZip) {
  const std::string history = SmallHistory(3);
  struct Case {
    const char* what;
    std::vector<ZipEntry> entries;
  } cases[] = {
      {"only entry, any name", {{"STORICO", history}}},
      {"the .txt among others",
       {{"leggimi.pdf", "%PDF-1.4"}, {"__MACOSX/._storico.txt", "\0\x05\x16\x07"}, {"Storico.TXT", history}}},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(HistoryTextFromDownload(MakeZip(c.entries), error), history) << c.what << ": " << error;
  }
}

TEST(HistorySource, RefusedDownloadsLeaveNoArchive) {
  const std::string history = SmallHistory(5);
  const std::string current = ImportHistory(SmallHistory(4)).archive;
  // The deflated data damaged, the headers intact; and everything after the signature.
  std::string corrupt = MakeZip({{"storico.txt", history}});
  const std::size_t data = corrupt.find("storico.txt") + 11;
  // Flips 36 bytes, starting four past the entry name, with XOR 0x5a.
  for (std::size_t i = data + 4; i < data + 40; ++i) corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5a);
  std::string scrambled = MakeZip({{"storico.txt", history}});
  // Flips every third byte from offset 4 on, leaving the first four bytes as they were.
  for (std::size_t i = 4; i < scrambled.size(); i += 3) scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
  // 200 MiB of zeros in a few hundred KiB.
  constexpr std::uint32_t kBomb = 200u << 20;
  // With zeros set, the content stays empty and 200 MiB of zero bytes are deflated instead.
  const std::string bomb = MakeZip({{"storico.txt", "", kBomb}});
  struct Case {
    const char* what;
    std::string download;
    std::string fragment;  // a part of the message
  } cases[] = {
      {"corrupt zip", corrupt, "danneggiato"},
      {"scrambled zip", scrambled, "danneggiato"},
      {"truncated zip", MakeZip({{"storico.txt", history}}).substr(0, 100), "danneggiato"},
      {"zip without a history", MakeZip({{"leggimi.pdf", "%PDF"}, {"logo.png", "PNG"}}), "non contiene lo storico"},
      {"empty zip", MakeZip({}), "non contiene lo storico"},
      {"zip bomb", bomb, "64 MiB"},
      {"zip bomb with lying sizes", Relabel(bomb, kBomb, 1000), "64 MiB"},
      {"fewer draws", MakeZip({{"storico.txt", SmallHistory(3)}}), std::string(kFewerDrawsMessage)},
      {"a web page", "<html><body>Servizio non disponibile</body></html>\n", "riga 1"},
      {"empty body", "", "vuoto"},
      {"too large a download", std::string(kMaxHistoryDownloadBytes + 1, 'x'), "64 MiB"},
  };
  for (const auto& c : cases) {
    const HistoryUpdate update = ArchiveFromHistoryDownload(c.download, current);
    ASSERT_FALSE(update.ok()) << c.what;
    // A refused download never hands back a partial archive.
    EXPECT_TRUE(update.archive.empty()) << c.what;
    EXPECT_NE(update.error->find(c.fragment), std::string::npos) << c.what << ": " << *update.error;
  }
}

TEST(HistorySource, ChangedDrawsAreFlaggedForTheCaller) {
  const std::string current = ImportHistory(SmallHistory(4)).archive;
  // Five shifted days against four held ones change the held draws. The update is flagged, and its
  // archive is the download's archive as imported.
  const HistoryUpdate changed = ArchiveFromHistoryDownload(MakeZip({{"storico.txt", SmallHistory(5, 1)}}), current);
  ASSERT_TRUE(changed.ok()) << *changed.error;
  EXPECT_TRUE(changed.changesHeldDraws);
  EXPECT_EQ(changed.draws, 5u);
  EXPECT_EQ(changed.archive, ImportHistory(SmallHistory(5, 1)).archive);

  const HistoryUpdate longer = ArchiveFromHistoryDownload(MakeZip({{"storico.txt", SmallHistory(5)}}), current);
  ASSERT_TRUE(longer.ok()) << *longer.error;
  EXPECT_FALSE(longer.changesHeldDraws);
  // When nothing changes, the held archive survives as the prefix of the longer one.
  EXPECT_EQ(longer.archive.substr(0, current.size()), current);
}
