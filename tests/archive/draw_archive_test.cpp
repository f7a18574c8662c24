/*
 * Exercises the fixed-width draw archive, in which each record is 119 characters: a 9-character
 * date, then eleven 10-character wheels of five two-character numbers, so wheel w starts at
 * character 9 + 10·w. A DrawArchive must be opened before its records are read by their 1-based
 * number, and LoadDrawNumbers and DrawDate then decode a record. IsValidArchive judges a whole
 * file strictly, while loading reads fields leniently. ArchivePath, Value, IsoDate and SpacedDate
 * are covered too, and every test writes its files into a TempDir of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/draw_archive.hpp"
#include "archive/draw_texts.hpp"
#include "archive/program_state.hpp"
#include "test_support.hpp"

using namespace sortilux;
using namespace sortilux::testing;
namespace fs = std::filesystem;

namespace {

// Gives every wheel five numbers from a rolling count wrapped into 1..90. With base 3, wheel 0 is
// 4, 5, 6, 7, 8, and the last number of wheel 10 is (3 + 50 + 4) % 90 + 1 = 58.
DrawNumbersList Numbered(int base) {
  DrawNumbersList d{};
  for (int w = 0; w < 11; ++w)
    for (int j = 0; j < 5; ++j) d[w][j] = 1 + (base + w * 5 + j) % 90;
  return d;
}

}  // namespace

TEST(DrawArchive, CountsWholeRecordsOnly) {
  TempDir dir;
  const fs::path file = dir.path() / "dati" / "estraz05";
  const std::string rec = MakeRecord("07gen1939", Numbered(0));
  // A trailing part of a record is never counted: three records plus 60 bytes give 2 draws, and
  // 118 bytes alone give none.
  struct Case {
    std::string bytes;
    double draws;
  } cases[] = {
      {"", 0}, {rec, 1}, {rec + rec + rec, 3}, {rec + rec + rec.substr(0, 60), 2}, {rec.substr(0, 118), 0},
  };
  for (const auto& c : cases) {
    WriteFile(file, c.bytes);
    DrawArchive a(file);
    ASSERT_TRUE(a.OpenArchive());
    EXPECT_EQ(a.CountDraws(), c.draws) << c.bytes.size();
    // The record after the last whole one, and record 0, cannot be read.
    EXPECT_FALSE(a.ReadDrawRecord(static_cast<std::int64_t>(c.draws) + 1));
    EXPECT_FALSE(a.ReadDrawRecord(0));
    EXPECT_FALSE(a.ReadDrawRecord(-1));
    if (c.draws >= 1) {
      // Record numbers run from 1 to the count, so the last whole record is numbered with the
      // count itself.
      EXPECT_TRUE(a.ReadDrawRecord(static_cast<std::int64_t>(c.draws)));
    }
    a.CloseArchive();
    a.CloseArchive();  // closing twice does nothing
    // Once closed, the archive reports no draws and refuses every read, whatever the file held.
    EXPECT_EQ(a.CountDraws(), 0);
    EXPECT_FALSE(a.ReadDrawRecord(1));
  }
}

TEST(DrawArchive, RecordLayoutAndFields) {
  TempDir dir;
  const fs::path file = dir.path() / "dati" / "estraz05";
  DrawNumbersList first = Numbered(0);
  first[10] = {1, 2, 3, 4, 90};  // NAZIONALE: characters 110-119
  std::string r1 = MakeRecord("07gen1939", first);
  // Field variants on BARI: "07", " 7", "7 ", "  ", and a digit after a letter.
  r1.replace(9, 10, "07 77   x5");
  const std::string r2 = MakeRecord("14gen1939", Numbered(3));
  WriteFile(file, r1 + r2);
  // Two records of 119 characters each.
  ASSERT_EQ(fs::file_size(file), 238u);
  ASSERT_EQ(ReadFile(file)[119], '1');  // character 120 is the first date character of record 2

  DrawArchive a(file);
  ASSERT_TRUE(a.OpenArchive());
  auto rec = a.ReadDrawRecord(1);
  ASSERT_TRUE(rec);
  // The table is indexed from 1: wheel w of the record lands in row w + 1 and its numbers in
  // columns 1 to 5, so the cells holding 42 and 43 lie outside what a load writes.
  NumbersTable t{};
  t[0][0] = 42;
  t[1][6] = 43;
  LoadDrawNumbers(*rec, t);
  // A leading zero, a leading blank and a trailing blank all read as 7, while a blank field and a
  // digit after a letter read as 0.
  EXPECT_EQ(t[1][1], 7);
  EXPECT_EQ(t[1][2], 7);
  EXPECT_EQ(t[1][3], 7);
  EXPECT_EQ(t[1][4], 0);
  EXPECT_EQ(t[1][5], 0);
  // NAZIONALE, the eleventh wheel, fills row 11.
  EXPECT_EQ(t[11][1], 1);
  EXPECT_EQ(t[11][5], 90);
  EXPECT_EQ(t[0][0], 42);  // other cells are left as they were
  EXPECT_EQ(t[1][6], 43);
  EXPECT_EQ(DrawDate(*rec), "07gen1939");

  auto rec2 = a.ReadDrawRecord(2);
  ASSERT_TRUE(rec2);
  EXPECT_EQ(DrawDate(*rec2), "14gen1939");
  LoadDrawNumbers(*rec2, t);
  // Numbered(3) starts at 4, so the second load replaces the first record's numbers with its own.
  EXPECT_EQ(t[1][1], Numbered(3)[0][0]);
}

// Date bytes come back as written, without decoding or trimming: the non-ASCII bytes, the control
// byte and the trailing blank all survive.
TEST(DrawArchive, DateBytesPassUnchanged) {
  TempDir dir;
  const fs::path file = dir.path() / "dati" / "estraz05";
  std::string date = "\xe9 d\x01t \xffx ";
  WriteFile(file, MakeRecord(date, Numbered(1)));
  DrawArchive a(file);
  ASSERT_TRUE(a.OpenArchive());
  EXPECT_EQ(DrawDate(*a.ReadDrawRecord(1)), date);
}

TEST(DrawArchive, PreloadGivesTheSameRecords) {
  TempDir dir;
  WriteGeneratedArchive(dir.path(), 30);
  DrawArchive plain(ArchivePath(dir.path())), cached(ArchivePath(dir.path()));
  ASSERT_TRUE(plain.OpenArchive());
  ASSERT_TRUE(cached.OpenArchive());
  ASSERT_TRUE(cached.Preload());
  // Numbers 0 and 31 fall outside the 30 records, so the two readers must refuse those alike as
  // well as agree on every real record.
  for (int n = 0; n <= 31; ++n) {
    auto a = plain.ReadDrawRecord(n), b = cached.ReadDrawRecord(n);
    ASSERT_EQ(a.has_value(), b.has_value()) << n;
    if (a) {
      EXPECT_EQ(a->bytes, b->bytes) << n;
    }
  }
}

TEST(DrawArchive, MissingFileAndFolder) {
  TempDir dir;
  // Missing folder: the open fails and nothing is created.
  DrawArchive none(ArchivePath(dir.path()));
  EXPECT_FALSE(none.OpenArchive());
  EXPECT_FALSE(fs::exists(dir.path() / "dati"));
  // Missing file in an existing folder: created empty, 0 draws.
  fs::create_directories(dir.path() / "dati");
  DrawArchive empty(ArchivePath(dir.path()));
  ASSERT_TRUE(empty.OpenArchive());
  EXPECT_EQ(empty.CountDraws(), 0);
  EXPECT_TRUE(fs::exists(dir.path() / "dati" / "estraz05"));
}

// Each casing gets a fresh TempDir, so only one folder exists at a time. With nothing there the
// lower-case path is the default, and ProgramState::ArchiveFile gives that same path from
// ProgramFolder.
TEST(ArchivePath, FolderAndFileMatchedWithoutLetterCase) {
  for (const char* folder : {"dati", "Dati", "DATI"}) {
    TempDir dir;
    WriteFile(dir.path() / folder / "ESTRAZ05", MakeRecord("x", Numbered(0)));
    EXPECT_EQ(ArchivePath(dir.path()), dir.path() / folder / "ESTRAZ05");
    DrawArchive a(ArchivePath(dir.path()));
    ASSERT_TRUE(a.OpenArchive()) << folder;
    EXPECT_EQ(a.CountDraws(), 1);
  }
  TempDir dir;
  EXPECT_EQ(ArchivePath(dir.path()), dir.path() / "dati" / "estraz05");
  ProgramState state;
  state.ProgramFolder = dir.path();
  EXPECT_EQ(state.ArchiveFile(), dir.path() / "dati" / "estraz05");
}

TEST(IsValidArchive, Layout) {
  const std::string rec = MakeRecord("07gen1939", Numbered(0));
  std::string blankWheel = rec;
  // A wheel of ten blanks, a wheel not drawn, still leaves the file valid.
  blankWheel.replace(109, 10, std::string(10, ' '));
  std::string halfBlank = rec;
  // A blank beside a digit in BARI's first field makes the file invalid, even though loading would
  // read such a field.
  halfBlank[10] = ' ';
  std::string letter = rec;
  letter[50] = 'x';
  EXPECT_TRUE(IsValidArchive(rec));
  EXPECT_TRUE(IsValidArchive(rec + blankWheel));
  EXPECT_FALSE(IsValidArchive(""));
  // A length that is not a multiple of 119 fails, and so does the right length filled with other
  // characters.
  EXPECT_FALSE(IsValidArchive(rec + "x"));
  EXPECT_FALSE(IsValidArchive(halfBlank));
  EXPECT_FALSE(IsValidArchive(letter));
  EXPECT_FALSE(IsValidArchive(std::string(119, '<')));

  // A wheel is five numbers or five blank fields, never anything in between.
  for (const char* wheel : {" 1 2 3 4 5", "1 2 3 4 5 ", "     12345", "0102030   ", "01        ",
                            "        90", "01  030405", "  02030405"}) {
    std::string partly = rec;
    // Index 9 + 30 = 39 is where the fourth wheel starts.
    partly.replace(9 + 10 * 3, 10, wheel);
    EXPECT_FALSE(IsValidArchive(partly)) << '"' << wheel << '"';
  }
}

TEST(Value, EmptyActsAsZero) {
  Value v;
  EXPECT_TRUE(v.IsEmpty());
  // Arithmetic treats an empty Value as zero.
  EXPECT_EQ(v + 1, 1);
  v = 7;
  EXPECT_FALSE(v.IsEmpty());
  EXPECT_EQ(v.Num(), 7);
}

// Only a two-digit day, a lower-case month abbreviation and a four-digit year are accepted, with
// blanks around them allowed, and 29 February counts only in a leap year.
TEST(IsoDate, StoredDatesOfRealDaysOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"07gen1939", "1939-01-07"}, {"21ago2026", "2026-08-21"}, {" 31dic1999 ", "1999-12-31"},
      {"29feb2024", "2024-02-29"}, {"29feb2023", nullptr},      {"32gen2000", nullptr},
      {"07Gen1939", nullptr},      {"07xyz1939", nullptr},      {"d0001x   ", nullptr},
      {"", nullptr},               {"7gen1939", nullptr},       {"07gen19391", nullptr},
  };
  for (const auto& [text, iso] : cases) {
    const auto got = IsoDate(text);
    if (iso == nullptr) {
      EXPECT_FALSE(got.has_value()) << text;
    } else {
      EXPECT_EQ(got.value_or("-"), iso) << text;
    }
  }
  // SpacedDate trims a valid date and splits it into day, month and year; any other text comes
  // back only trimmed.
  EXPECT_EQ(SpacedDate(" 07gen1939 "), "07 gen 1939");
  EXPECT_EQ(SpacedDate("d0001x   "), "d0001x");
}
