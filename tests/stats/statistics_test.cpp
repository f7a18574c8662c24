// Ritardi and frequenze over tiny archives whose delays can be counted by hand, a
// straightforward recount over a larger generated archive, and the bundled archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"
#include "test_support.hpp"

namespace sortilux {
namespace {

using testing::DrawNumbersList;
using testing::MakeRecord;

constexpr int kBari = 0, kCagliari = 1;

std::string Archive(const std::vector<DrawNumbersList>& draws) {
  std::string bytes;
  for (std::size_t i = 0; i < draws.size(); ++i)
    bytes += MakeRecord(testing::DateFor(static_cast<int>(i + 1)), draws[i]);
  return bytes;
}

DrawNumbersList Draw(std::initializer_list<std::pair<int, std::array<int, 5>>> wheels) {
  DrawNumbersList d{};
  for (const auto& [w, numbers] : wheels) d[w] = numbers;
  return d;
}

const StatsRow& Row(const StatsResult& r, int a, int b = 0) {
  const auto it = std::find_if(r.rows.begin(), r.rows.end(), [&](const StatsRow& row) {
    return row.numbers == std::array<int, 2>{a, b};
  });
  EXPECT_NE(it, r.rows.end());
  return *it;
}

// BARI is drawn in every record but the fourth (only CAGLIARI there, with a 7).
// 7 comes out on BARI in records 6 and 8; 10 in records 1, 2, 3, 5, 7; 90 never.
DrawTable BariArchive() {
  return DrawTable::FromBytes(Archive({
      Draw({{kBari, {10, 11, 12, 13, 14}}}),
      Draw({{kBari, {20, 10, 21, 22, 23}}}),
      Draw({{kBari, {30, 31, 10, 32, 33}}}),
      Draw({{kCagliari, {7, 40, 41, 42, 43}}}),
      Draw({{kBari, {44, 45, 46, 47, 10}}}),
      Draw({{kBari, {50, 51, 7, 52, 53}}}),
      Draw({{kBari, {10, 54, 55, 56, 57}}}),
      Draw({{kBari, {60, 61, 62, 63, 7}}}),
  }));
}

TEST(Statistics, NumbersOnOneWheelCountOnlyTheDrawsOfThatWheel) {
  const DrawTable table = BariArchive();
  const StatsResult r = ComputeStats(table, {kBari, Sorte::Estratto, {}, {}});
  EXPECT_EQ(r.from, 1);
  EXPECT_EQ(r.to, 8);
  EXPECT_EQ(r.draws, 7);  // record 4 is skipped, not a miss
  ASSERT_EQ(r.rows.size(), 90u);
  for (int n = 1; n <= 90; ++n) EXPECT_EQ(r.rows[n - 1].numbers, (std::array<int, 2>{n, 0}));

  // Out in the last draw; the run before its first appearance (4 wheel draws) is the
  // longest, then 1 between, then 0.
  const StatsRow& seven = Row(r, 7);
  EXPECT_EQ(seven.size, 1);
  EXPECT_EQ(seven.frequency, 2);
  EXPECT_EQ(seven.current_delay, 0);
  EXPECT_EQ(seven.max_delay, 4);
  EXPECT_DOUBLE_EQ(seven.average_delay, 5.0 / 3.0);  // 5 misses over 3 runs
  EXPECT_DOUBLE_EQ(seven.expected_frequency, 7 * 5.0 / 90.0);
  EXPECT_DOUBLE_EQ(seven.expected_deviation, std::sqrt(7 * 5.0 / 90.0 * 85.0 / 90.0));

  const StatsRow& never = Row(r, 90);
  EXPECT_EQ(never.frequency, 0);
  EXPECT_EQ(never.current_delay, 7);
  EXPECT_EQ(never.max_delay, 7);
  EXPECT_DOUBLE_EQ(never.average_delay, 7.0);

  // The current run is the longest.
  const StatsRow& ten = Row(r, 10);
  EXPECT_EQ(ten.frequency, 5);
  EXPECT_EQ(ten.current_delay, 1);
  EXPECT_EQ(ten.max_delay, 1);

  // CAGLIARI is drawn only in record 4: the one draw counted.
  const StatsResult cagliari = ComputeStats(table, {kCagliari, Sorte::Estratto, {}, {}});
  EXPECT_EQ(cagliari.draws, 1);
  EXPECT_EQ(cagliari.first_draw, 4);
  EXPECT_EQ(cagliari.last_draw, 4);
  EXPECT_EQ(Row(cagliari, 7).frequency, 1);
  EXPECT_EQ(Row(cagliari, 10).current_delay, 1);
}

TEST(Statistics, RangeIsClampedAndTakenInEitherOrder) {
  const DrawTable table = BariArchive();
  struct Case {
    std::optional<std::int64_t> from, to;
    std::int64_t wantFrom, wantTo;
    int draws;
    std::int64_t first, last;  // the wheel draws counted; record 4 has no BARI
  };
  const Case cases[] = {
      {6, 8, 6, 8, 3, 6, 8},   {8, 6, 6, 8, 3, 6, 8},   {-5, 1000, 1, 8, 7, 1, 8}, {1000, -5, 1, 8, 7, 1, 8},
      {3, 5, 3, 5, 2, 3, 5},   {4, 4, 4, 4, 0, 0, 0},   {{}, 2, 1, 2, 2, 1, 2},    {7, {}, 7, 8, 2, 7, 8},
      {0, 0, 1, 1, 1, 1, 1},   {4, 6, 4, 6, 2, 5, 6},   {2, 4, 2, 4, 2, 2, 3},
  };
  for (const Case& c : cases) {
    const StatsResult r = ComputeStats(table, {kBari, Sorte::Estratto, c.from, c.to});
    EXPECT_EQ(r.from, c.wantFrom);
    EXPECT_EQ(r.to, c.wantTo);
    EXPECT_EQ(r.draws, c.draws) << c.wantFrom << ".." << c.wantTo;
    EXPECT_EQ(r.first_draw, c.first) << c.wantFrom << ".." << c.wantTo;
    EXPECT_EQ(r.last_draw, c.last) << c.wantFrom << ".." << c.wantTo;
  }
  // Draws 8..6 on BARI: 7 out in 6 and 8, not in 7.
  const StatsResult r = ComputeStats(table, {kBari, Sorte::Estratto, 8, 6});
  const StatsRow& seven = Row(r, 7);
  EXPECT_EQ(seven.frequency, 2);
  EXPECT_EQ(seven.current_delay, 0);
  EXPECT_EQ(seven.max_delay, 1);
  // A range without wheel draws: every figure is 0.
  const StatsResult none = ComputeStats(table, {kBari, Sorte::Estratto, 4, 4});
  EXPECT_EQ(Row(none, 7).max_delay, 0);
  EXPECT_EQ(Row(none, 7).average_delay, 0);
}

TEST(Statistics, PairsOnOneWheel) {
  const StatsResult r = ComputeStats(BariArchive(), {kBari, Sorte::Ambo, {}, {}});
  EXPECT_EQ(r.draws, 7);
  ASSERT_EQ(r.rows.size(), 4005u);
  EXPECT_EQ(r.rows.front().numbers, (std::array<int, 2>{1, 2}));
  EXPECT_EQ(r.rows[89].numbers, (std::array<int, 2>{2, 3}));
  EXPECT_EQ(r.rows.back().numbers, (std::array<int, 2>{89, 90}));
  EXPECT_TRUE(std::is_sorted(r.rows.begin(), r.rows.end(),
                             [](const StatsRow& a, const StatsRow& b) { return a.numbers < b.numbers; }));

  const StatsRow& first = Row(r, 10, 11);  // first wheel draw only
  EXPECT_EQ(first.size, 2);
  EXPECT_EQ(first.frequency, 1);
  EXPECT_EQ(first.current_delay, 6);
  EXPECT_EQ(first.max_delay, 6);
  EXPECT_DOUBLE_EQ(first.expected_frequency, 7 * 10.0 / 4005.0);
  const StatsRow& mid = Row(r, 7, 50);  // fifth wheel draw, drawn as 50 .. 7
  EXPECT_EQ(mid.frequency, 1);
  EXPECT_EQ(mid.current_delay, 2);
  EXPECT_EQ(mid.max_delay, 4);
  EXPECT_DOUBLE_EQ(mid.average_delay, 3.0);
  EXPECT_EQ(Row(r, 7, 10).frequency, 0);  // never on the same draw
  EXPECT_EQ(Row(r, 7, 10).max_delay, 7);
}

// TUTTE: BARI and CAGLIARI with different numbers, NAZIONALE outside.
DrawTable AllWheelsArchive() {
  return DrawTable::FromBytes(Archive({
      Draw({{kBari, {1, 2, 3, 4, 5}}, {kNazionale, {80, 81, 82, 83, 84}}}),
      Draw({{kNazionale, {1, 6, 85, 86, 87}}}),  // no city wheel: skipped
      Draw({{kBari, {6, 7, 8, 9, 11}}, {kCagliari, {22, 21, 20, 2, 1}}}),
      Draw({{kBari, {1, 30, 31, 32, 33}}, {kCagliari, {1, 2, 40, 41, 42}}}),
  }));
}

TEST(Statistics, AllCityWheels) {
  const DrawTable table = AllWheelsArchive();
  const StatsResult r = ComputeStats(table, {kAllCityWheels, Sorte::Estratto, {}, {}});
  EXPECT_EQ(r.draws, 3);
  EXPECT_EQ(Row(r, 1).frequency, 3);  // once per record, though twice in the last
  EXPECT_EQ(Row(r, 1).max_delay, 0);
  EXPECT_EQ(Row(r, 6).frequency, 1);  // on NAZIONALE in record 2: not counted
  EXPECT_EQ(Row(r, 6).current_delay, 1);
  EXPECT_EQ(Row(r, 6).max_delay, 1);
  EXPECT_EQ(Row(r, 80).frequency, 0);
  EXPECT_EQ(Row(r, 80).current_delay, 3);
  const double p = 5.0 / 90.0;
  EXPECT_NEAR(Row(r, 80).expected_frequency, p + 2 * (1 - (1 - p) * (1 - p)), 1e-12);
  // Records 1 (one city wheel) and 3, 4 (two): a sum of q (1 - q), q the chance per record.
  const double q2 = 1 - (1 - p) * (1 - p);
  EXPECT_NEAR(Row(r, 80).expected_deviation, std::sqrt(p * (1 - p) + 2 * q2 * (1 - q2)), 1e-12);
  EXPECT_EQ(r.first_draw, 1);
  EXPECT_EQ(r.last_draw, 4);

  const StatsResult pairs = ComputeStats(table, {kAllCityWheels, Sorte::Ambo, {}, {}});
  EXPECT_EQ(pairs.draws, 3);
  EXPECT_EQ(Row(pairs, 1, 2).frequency, 3);   // BARI, CAGLIARI, both
  EXPECT_EQ(Row(pairs, 1, 20).frequency, 1);  // CAGLIARI in record 3
  EXPECT_EQ(Row(pairs, 1, 6).frequency, 0);   // on two different wheels
  EXPECT_EQ(Row(pairs, 1, 6).current_delay, 3);
  const double q = 10.0 / 4005.0;
  EXPECT_NEAR(Row(pairs, 1, 6).expected_frequency, q + 2 * (1 - (1 - q) * (1 - q)), 1e-12);

  // NAZIONALE on its own: records 1 and 2.
  const StatsResult nazionale = ComputeStats(table, {kNazionale, Sorte::Estratto, {}, {}});
  EXPECT_EQ(nazionale.draws, 2);
  EXPECT_EQ(Row(nazionale, 1).current_delay, 0);
  EXPECT_EQ(Row(nazionale, 80).current_delay, 1);
}

TEST(Statistics, WheelIsDrawnOnlyWithFiveNumbersFrom01To90) {
  std::string good = MakeRecord("x", Draw({{kBari, {1, 2, 3, 4, 90}}}));
  auto variant = [&](int position, std::string field) {
    std::string r = good;
    r.replace(9 + 2 * position, 2, field);
    return r;
  };
  const std::string records[] = {
      good, variant(0, "00"), variant(4, "91"), variant(2, " 3"), variant(3, "4 "), variant(1, "  "), variant(0, "a1")};
  std::string bytes;
  for (const auto& r : records) bytes += r;
  bytes += "partial record";
  const DrawTable table = DrawTable::FromBytes(bytes);
  ASSERT_EQ(table.Count(), 7);
  EXPECT_TRUE(table.Drawn(1, kBari));
  EXPECT_EQ(table.DrawnWheels(1), 1u);
  for (int n = 2; n <= 7; ++n) EXPECT_FALSE(table.Drawn(n, kBari)) << records[n - 1];
  EXPECT_EQ(table.Date(1), "x        ");
  const std::array<std::uint8_t, 5> drawnOrder{1, 2, 3, 4, 90};
  EXPECT_TRUE(std::ranges::equal(table.Extracted(1, kBari), drawnOrder));
  for (std::uint8_t x : table.Extracted(2, kBari)) EXPECT_EQ(x, 0);

  // The table keeps the extraction order beside the ascending numbers.
  const DrawTable shuffled = DrawTable::FromBytes(Archive({Draw({{kBari, {44, 7, 90, 1, 23}}})}));
  const std::array<std::uint8_t, 5> ascending{1, 7, 23, 44, 90}, extracted{44, 7, 90, 1, 23};
  EXPECT_TRUE(std::ranges::equal(shuffled.Numbers(1, kBari), ascending));
  EXPECT_TRUE(std::ranges::equal(shuffled.Extracted(1, kBari), extracted));
  EXPECT_EQ(ComputeStats(table, {kBari, Sorte::Estratto, {}, {}}).draws, 1);

  // A wheel drawn with a repeated number counts it once and makes no pair with itself.
  const DrawTable twice = DrawTable::FromBytes(Archive({Draw({{kBari, {5, 5, 6, 7, 8}}})}));
  EXPECT_EQ(Row(ComputeStats(twice, {kBari, Sorte::Estratto, {}, {}}), 5).frequency, 1);
  const StatsResult pairs = ComputeStats(twice, {kBari, Sorte::Ambo, {}, {}});
  EXPECT_EQ(Row(pairs, 5, 6).frequency, 1);
  int total = 0;
  for (const auto& row : pairs.rows) total += row.frequency;
  EXPECT_EQ(total, 6);  // the pairs of 5, 6, 7, 8
}

TEST(Statistics, EmptyArchiveAndUnknownWheel) {
  const DrawTable empty = DrawTable::FromBytes("");
  for (Sorte s : {Sorte::Estratto, Sorte::Ambo}) {
    const StatsResult r = ComputeStats(empty, {kAllCityWheels, s, 3, 9});
    EXPECT_EQ(r.from, 0);
    EXPECT_EQ(r.to, 0);
    EXPECT_EQ(r.draws, 0);
    EXPECT_EQ(r.first_draw + r.last_draw, 0);
    EXPECT_EQ(r.rows.size(), s == Sorte::Estratto ? 90u : 4005u);
    for (const auto& row : r.rows) {
      EXPECT_EQ(row.frequency + row.current_delay + row.max_delay, 0);
      EXPECT_EQ(row.expected_frequency + row.average_delay + row.expected_deviation, 0);
    }
  }
  EXPECT_EQ(ComputeStats(BariArchive(), {12, Sorte::Estratto, {}, {}}).draws, 0);
  EXPECT_EQ(ComputeStats(BariArchive(), {-1, Sorte::Ambo, {}, {}}).draws, 0);
  EXPECT_FALSE(DrawTable::Load("/nonexistent/dati/estraz05").has_value());

  // What is not an archive file is not read: a folder, and a sparse 1 TB file.
  testing::TempDir dir;
  EXPECT_FALSE(DrawTable::Load(dir.path()).has_value());
  const std::filesystem::path sparse = dir.path() / "estraz05";
  testing::WriteFile(sparse, "");
  std::filesystem::resize_file(sparse, std::uintmax_t{1} << 40);
  EXPECT_FALSE(DrawTable::Load(sparse).has_value());
}

TEST(Statistics, DelayHistory) {
  const DrawTable table = BariArchive();
  const auto points = DelayHistory(table, {kBari, Sorte::Estratto, {}, {}}, {7, 0});
  std::vector<std::pair<int, int>> got;
  for (const auto& p : points) got.emplace_back(p.draw, p.delay);
  const std::vector<std::pair<int, int>> want = {{1, 1}, {2, 2}, {3, 3}, {5, 4}, {6, 0}, {7, 1}, {8, 0}};
  EXPECT_EQ(got, want);

  // A pair given in either order, over a reversed range.
  const auto pair = DelayHistory(table, {kBari, Sorte::Ambo, 7, 1}, {50, 7});
  ASSERT_EQ(pair.size(), 6u);
  EXPECT_EQ(pair[4].draw, 6);
  EXPECT_EQ(pair[4].delay, 0);
  EXPECT_EQ(pair[5].delay, 1);

  EXPECT_TRUE(DelayHistory(table, {kBari, Sorte::Ambo, {}, {}}, {7, 7}).empty());
  EXPECT_TRUE(DelayHistory(table, {kBari, Sorte::Estratto, {}, {}}, {91, 0}).empty());
  EXPECT_TRUE(DelayHistory(table, {kBari, Sorte::Ambo, {}, {}}, {0, 5}).empty());
}

// The figures of one combination recounted straight from the definitions.
struct Recount {
  int draws = 0, frequency = 0, current = 0, longest = 0;
};
Recount RecountOne(const DrawTable& t, int wheel, std::int64_t from, std::int64_t to, int a, int b) {
  Recount r;
  int run = 0;
  for (int n = static_cast<int>(from); n <= static_cast<int>(to); ++n) {
    bool counted = false, out = false;
    for (int w = 0; w < 11; ++w) {
      if (!(wheel == w || (wheel == kAllCityWheels && w < 10)) || !t.Drawn(n, w)) continue;
      counted = true;
      const auto nums = t.Numbers(n, w);
      const bool hasA = std::find(nums.begin(), nums.end(), a) != nums.end();
      const bool hasB = b == 0 || std::find(nums.begin(), nums.end(), b) != nums.end();
      out = out || (hasA && hasB);
    }
    if (!counted) continue;
    ++r.draws;
    if (out) {
      ++r.frequency;
      run = 0;
    } else {
      r.longest = std::max(r.longest, ++run);
    }
  }
  r.current = run;
  return r;
}

TEST(Statistics, AgreesWithARecountOnAGeneratedArchive) {
  std::mt19937 rng(12);
  std::vector<DrawNumbersList> draws;
  for (int i = 0; i < 160; ++i) {
    DrawNumbersList d{};
    for (int w = 0; w < 11; ++w) {
      if (rng() % 4 == 0) continue;  // wheel not drawn
      std::set<int> five;
      // Few numbers, so that pairs come out often.
      while (five.size() < 5) five.insert(1 + static_cast<int>(rng() % 14));
      std::copy(five.begin(), five.end(), d[w].begin());
      std::shuffle(d[w].begin(), d[w].end(), rng);
    }
    draws.push_back(d);
  }
  const DrawTable table = DrawTable::FromBytes(Archive(draws));
  for (int wheel = 0; wheel <= kAllCityWheels; ++wheel) {
    for (Sorte s : {Sorte::Estratto, Sorte::Ambo}) {
      const std::int64_t from = 1 + static_cast<int>(rng() % 40), to = 100 + static_cast<int>(rng() % 61);
      const StatsResult r = ComputeStats(table, {wheel, s, to, from});
      for (const auto& row : r.rows) {
        if (row.numbers[0] > 15 || row.numbers[1] > 15) continue;
        const Recount want = RecountOne(table, wheel, from, to, row.numbers[0], row.numbers[1]);
        SCOPED_TRACE(std::string(WheelName(wheel)) + " " + std::to_string(row.numbers[0]) + "," +
                     std::to_string(row.numbers[1]));
        ASSERT_EQ(r.draws, want.draws);
        ASSERT_EQ(row.frequency, want.frequency);
        ASSERT_EQ(row.current_delay, want.current);
        ASSERT_EQ(row.max_delay, want.longest);
        ASSERT_DOUBLE_EQ(row.average_delay, (want.draws - want.frequency) / (want.frequency + 1.0));
        const auto history = DelayHistory(table, {wheel, s, from, to}, row.numbers);
        ASSERT_EQ(static_cast<int>(history.size()), want.draws);
        if (!history.empty()) {
          ASSERT_EQ(history.back().delay, want.current);
          ASSERT_EQ(std::max_element(history.begin(), history.end(), [](auto& x, auto& y) { return x.delay < y.delay; })
                        ->delay,
                    want.longest);
        }
      }
    }
  }
}

TEST(Statistics, SortingAndTopRows) {
  std::vector<StatsRow> rows = ComputeStats(BariArchive(), {kBari, Sorte::Estratto, {}, {}}).rows;
  auto numbers = [](const std::vector<StatsRow>& v, std::size_t k) {
    std::vector<int> out;
    for (std::size_t i = 0; i < k && i < v.size(); ++i) out.push_back(v[i].numbers[0]);
    return out;
  };
  std::vector<StatsRow> top = rows;
  KeepTopRows(top, StatsOrder::Frequency, 3);
  EXPECT_EQ(numbers(top, 3), (std::vector<int>{10, 7, 11}));  // ties by number
  EXPECT_EQ(top.size(), 3u);
  top = rows;
  KeepTopRows(top, StatsOrder::CurrentDelay, 2);
  EXPECT_EQ(numbers(top, 2), (std::vector<int>{1, 2}));
  top = rows;
  SortRows(top, StatsOrder::MaxDelay);
  EXPECT_EQ(top.size(), 90u);
  EXPECT_EQ(top[0].max_delay, 7);
  EXPECT_EQ(top.back().numbers[0], 10);  // the only one with a longest run of 1
  KeepTopRows(top, StatsOrder::Numbers, 1000);
  EXPECT_EQ(numbers(top, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(top.size(), 90u);
}

TEST(Statistics, Names) {
  EXPECT_EQ(WheelName(0), "BARI");
  EXPECT_EQ(WheelName(10), "NAZIONALE");
  EXPECT_EQ(WheelName(kAllCityWheels), "TUTTE");
  EXPECT_EQ(WheelName(12), "");
  EXPECT_EQ(ParseWheelName("venezia"), 9);
  EXPECT_EQ(ParseWheelName("Tutte"), kAllCityWheels);
  EXPECT_FALSE(ParseWheelName("ROM").has_value());
  EXPECT_FALSE(ParseWheelName("").has_value());
  EXPECT_EQ(ParseSorte("AMBO"), Sorte::Ambo);
  EXPECT_FALSE(ParseSorte("terno").has_value());
  for (StatsOrder o : {StatsOrder::Numbers, StatsOrder::Frequency, StatsOrder::CurrentDelay, StatsOrder::MaxDelay})
    EXPECT_EQ(ParseOrder(OrderName(o)), o);
  EXPECT_EQ(OrderName(StatsOrder::CurrentDelay), "current-delay");
  EXPECT_FALSE(ParseOrder("delay").has_value());
}

TEST(Statistics, BundledArchive) {
  const auto table = DrawTable::Load(std::filesystem::path(SORTILUX_SOURCE_DIR) / "dati" / "estraz05");
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->Count(), 7365);
  // Wheel draws counted separately from the archive's blank blocks.
  const std::pair<int, int> wheelDraws[] = {{0, 7365}, {1, 7265}, {3, 7337}, {10, 3474}, {kAllCityWheels, 7365}};
  for (const auto& [wheel, draws] : wheelDraws) {
    const StatsResult r = ComputeStats(*table, {wheel, Sorte::Estratto, {}, {}});
    EXPECT_EQ(r.draws, draws) << WheelName(wheel);
    EXPECT_EQ(r.last_draw, 7365);
    if (wheel == kAllCityWheels) continue;
    int sum = 0;
    for (const auto& row : r.rows) sum += row.frequency;
    EXPECT_EQ(sum, 5 * draws);
    const StatsResult pairs = ComputeStats(*table, {wheel, Sorte::Ambo, {}, {}});
    sum = 0;
    for (const auto& row : pairs.rows) sum += row.frequency;
    EXPECT_EQ(sum, 10 * draws);
  }
  // NAZIONALE is counted from its first draw in 2005, not from the archive's first.
  const StatsResult nazionale = ComputeStats(*table, {kNazionale, Sorte::Estratto, {}, {}});
  EXPECT_EQ(table->Date(static_cast<int>(nazionale.first_draw)).substr(5), "2005");
  EXPECT_FALSE(table->Drawn(static_cast<int>(nazionale.first_draw) - 1, kNazionale));
}

}  // namespace
}  // namespace sortilux
