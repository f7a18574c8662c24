// The lines of a forecast run as data, held once: the draw each line was made from, its
// wheel, its numbers and, after CONTROLLO, where it came out. The two grids of the
// forecast window show them (FlexGrid::ShowLines) and format a cell's text only when it
// is read; the check and its report read the numbers themselves.
//
//   ForecastLines& lines = ...;                    // filled by a run (WriteLine)
//   lines.Text(i, col, LineView::kResult);         // what grid3 shows in column col
//   lines.Line(i).Number(0);                       // the first number, as a number
//
// Storage: 16 bytes a line, and one entry per draw that made lines (its number and date),
// so that a run over half a million draws stays within a few hundred megabytes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "archive/draw_archive.hpp"
#include "forecast/flex_grid.hpp"

namespace sortilux {

// A number as a line or a draw keeps it: whole numbers 0..kMaxCode as themselves,
// anything else (a broken archive's fractions or negatives) in a side table.
inline constexpr std::uint8_t kMaxCode = 253;
inline constexpr std::uint8_t kOddField = 0xFE;   // a draw's field that is no such number
inline constexpr std::uint8_t kOddNumber = 0xFF;  // a line's number that is no such number
std::optional<std::uint8_t> NumberCode(double value);

// The archive's draws as the check reads them, decoded once: each field as the
// program reads it, which wheels were drawn (five two-digit numbers 01..90) and the
// date text.
class CheckedDraws {
 public:
  CheckedDraws() = default;
  explicit CheckedDraws(std::span<const DrawRecord> records);
  // Every draw of the archive in one pass; none when it cannot be opened.
  static CheckedDraws Read(const std::filesystem::path& archiveFile);

  std::int64_t Count() const { return static_cast<std::int64_t>(draws_.size()); }
  // Draw n (1..Count()): the five field codes of a wheel (1..11).
  const std::uint8_t* Wheel(std::int64_t n, int wheel) const {
    return draws_[static_cast<std::size_t>(n - 1)].codes.data() + (wheel - 1) * kNumbersPerWheel;
  }
  // The field's number, whatever its code.
  double Value(std::int64_t n, int wheel, int position) const;
  std::uint16_t Drawn(std::int64_t n) const { return draws_[static_cast<std::size_t>(n - 1)].drawn; }
  std::string_view Date(std::int64_t n) const {
    const auto& d = draws_[static_cast<std::size_t>(n - 1)].date;
    return {d.data(), d.size()};
  }

 private:
  void Add(const DrawRecord& record);
  struct Draw {
    std::array<std::uint8_t, kWheelCount * kNumbersPerWheel> codes;
    std::array<char, 9> date;
    std::uint16_t drawn;  // bit w for wheel w
  };
  std::vector<Draw> draws_;
  std::unordered_map<std::uint64_t, double> odd_;  // (draw - 1) * 55 + field -> value
};

// Which grid a line is shown in: the work grid (Grid2) shows each cell as the method
// wrote it; the result grid (grid3) every line's wheel and draw, and the check's marks.
enum class LineView { kWork, kResult };

// Wheel labels of a line: 0..12 the wheel's label in WheelNames (11 "NZ"), then these.
inline constexpr int kLabelAll = 13;   // "TUTT"
inline constexpr int kLabelNone = 14;  // no wheel: an empty label
inline constexpr int kLabelCount = 15;

// One line as a method makes it.
struct LineParts {
  bool startsGroup = false;  // a forecast's first line: shows the draw's date
  bool drawInWork = false;   // the work grid shows the draw number beside it
  int label = kLabelNone;
  bool firstSigned = false;  // the first number is written signed (" 13")
  int count = 0;             // numbers, at most kMaxLineNumbers
  std::array<double, 4> numbers{};
};

inline constexpr int kMaxLineNumbers = 9;  // columns 2..10
inline constexpr int kMarkNone = 0;        // not checked
inline constexpr int kMarkMiss = 15;       // checked: "/"

class ForecastLines {
 public:
  // A line: the draw it belongs to, its labels, its numbers and the check's mark.
  struct Line {
    std::uint32_t draw = 0;  // index into the draws
    std::uint8_t labels = 0;  // low 4 bits: its own label; high: the one the result grid shows
    std::uint8_t shape = 0;   // bits 0-3 numbers written, 4 first signed, 5 starts a group, 6 draw in work
    std::uint8_t mark = 0;    // low 4 bits: attempt 1..10, kMarkMiss or kMarkNone; high: the hit's wheel
    std::array<std::uint8_t, kMaxLineNumbers> numbers{};

    int Count() const { return shape & 0x0F; }
    bool FirstSigned() const { return shape & 0x10; }
    bool StartsGroup() const { return shape & 0x20; }
    bool DrawInWork() const { return shape & 0x40; }
    int OwnLabel() const { return labels & 0x0F; }
    int ShownLabel() const { return labels >> 4; }
    int Attempt() const { return mark & 0x0F; }
    int HitWheel() const { return mark >> 4; }
  };
  static_assert(sizeof(Line) == 16);

  // labels[0..12]: WheelLabel of each wheel number as the run named them.
  explicit ForecastLines(const std::array<std::string, kLabelCount>& labels, bool showsLines = true);
  ForecastLines(const ForecastLines& other);
  ForecastLines& operator=(const ForecastLines&) = delete;

  std::size_t Size() const { return size_; }
  const Line& At(std::size_t i) const { return Block(i)[i % kBlock]; }
  Line& At(std::size_t i) { return Block(i)[i % kBlock]; }
  // Keeps the first count lines.
  void Truncate(std::size_t count);
  // Appends a line of draw G (record gives the date).
  void Append(double G, const DrawRecord& record, const LineParts& parts);
  // Appends a line read from texts (a grid written cell by cell): its own draw number.
  void AppendRead(double G, bool startsGroup, int label, std::span<const double> numbers);

  double DrawOf(const Line& line) const { return drawNumbers_[line.draw]; }
  std::string_view DateOf(const Line& line) const {
    return {drawDates_[line.draw].data(), drawDates_[line.draw].size()};
  }
  const std::string& Label(int code) const { return labels_[static_cast<std::size_t>(code)]; }
  // Number q (0-based) of line i as a number; 0 beyond the numbers written.
  double Number(std::size_t i, int q) const;
  // How many of its numbers are not 0: the check tries the first that many places.
  int NonZero(std::size_t i) const;

  // The check's marks: the draws they were read from, then each line's.
  void SetCheckedDraws(std::shared_ptr<const CheckedDraws> draws) { checked_ = std::move(draws); }
  const CheckedDraws* Checked() const { return checked_.get(); }
  // The numbers that came out on the hit's wheel, in the check's order, at most four
  // (the grid's columns 16..19); 0 for a place without one.
  std::array<double, 4> HitEntries(std::size_t i) const;

  // Cell texts and colours of line i (0-based) in either grid; empty and none for a
  // cell the line does not write.
  std::string Text(std::size_t i, int col, LineView view) const;
  void AppendText(std::string& out, std::size_t i, int col, LineView view) const;
  // Cells 0..cols-1 of line i, each in quotes, with between them between. True when its
  // texts (dates, labels) are printable ASCII without quotes or backslashes, as its
  // numbers always are.
  bool AppendRow(std::string& out, std::size_t i, LineView view, int cols, char quote,
                 std::string_view between) const;
  std::optional<Rgb> Color(std::size_t i, int col, LineView view) const;
  // Whether the grids show the line's own cells (false: lines read from texts, whose
  // grid keeps them; only the marks are shown).
  bool ShowsLines() const { return showsLines_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  const Line* Block(std::size_t i) const { return blocks_[i / kBlock].get(); }
  Line* Block(std::size_t i) { return blocks_[i / kBlock].get(); }
  Line& Grow();
  void SetNumber(Line& line, int q, double value);
  struct Cells;
  Cells CellsOf(std::size_t i) const;
  void AppendCell(std::string& out, std::size_t i, const Cells& cells, int col, LineView view) const;
  void AppendNumber(std::string& out, std::size_t i, const Line& line, int q) const;
  void AppendMark(std::string& out, const Cells& cells, int col) const;

  std::array<std::string, kLabelCount> labels_;
  bool showsLines_;
  std::vector<std::unique_ptr<Line[]>> blocks_;
  std::size_t size_ = 0;
  std::vector<double> drawNumbers_;
  std::vector<std::array<char, 9>> drawDates_;
  std::unordered_map<std::uint64_t, double> odd_;  // line * 16 + q -> value
  std::shared_ptr<const CheckedDraws> checked_;
};

// Lines written into a grid cell by cell rather than made by a run (rows 1..count that
// the grid has), read from their texts once so that the check can mark them: the grid
// keeps showing their texts, the lines only the marks. labels as for ForecastLines.
std::shared_ptr<ForecastLines> ReadGridLines(const FlexGrid& grid, std::int64_t count,
                                             const std::array<std::string, kLabelCount>& labels);

}  // namespace sortilux
