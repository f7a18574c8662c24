// The typed forecast lines and the texts the grids show for them.
#include "forecast/forecast_lines.hpp"

#include <cmath>
#include <algorithm>
#include <charconv>
#include <cstring>

#include "archive/numbers.hpp"
#include "forecast/methods/forecast_engine.hpp"

namespace sortilux {

namespace {

// PlainText and SignedText, appended: whole numbers straight into out.
void AppendPlain(std::string& out, double v) {
  // The range check comes first so the cast to uint32 is defined. For example, 37.0 becomes "37"
  // through to_chars, and 12 bytes hold any such value.
  if (v >= 0 && v < 1e9 && v == static_cast<std::uint32_t>(v)) {
    // The numbers of the lines and the draws.
    char b[12];
    const auto end = std::to_chars(b, b + sizeof b, static_cast<std::uint32_t>(v)).ptr;
    out.append(b, end);
  } else if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char b[24];
    const auto end = std::to_chars(b, b + sizeof b, static_cast<std::int64_t>(v)).ptr;
    out.append(b, end);
  } else {
    out += PlainText(v);
  }
}

// Gives positive numbers a sign column: 7 is written " 7" and -7 stays "-7".
void AppendSigned(std::string& out, double v) {
  const std::size_t at = out.size();
  AppendPlain(out, v);
  // The space is inserted only when something was appended and it does not already start with a
  // minus.
  if (out.size() > at && out[at] != '-') out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), ' ');
}

}  // namespace

// Maps a whole number 0..kMaxCode to its one-byte code. The negated comparison also turns NaN
// away.
std::optional<std::uint8_t> NumberCode(double value) {
  if (!(value >= 0 && value <= kMaxCode)) return std::nullopt;
  const auto code = static_cast<std::uint8_t>(value);
  // The cast truncates, so 12.5 gives code 12, which differs from 12.5 and is rejected.
  if (code != value) return std::nullopt;
  return code;
}

CheckedDraws::CheckedDraws(std::span<const DrawRecord> records) {
  draws_.reserve(records.size());
  for (const DrawRecord& record : records) Add(record);
}

// An archive that does not open yields no draws. Reading stops at the first record that cannot be
// read, so Count() may fall short of CountDraws(). Draw n is stored at index n-1.
CheckedDraws CheckedDraws::Read(const std::filesystem::path& archiveFile) {
  CheckedDraws draws;
  DrawArchive archive(archiveFile);
  if (!archive.OpenArchive()) return draws;
  archive.Preload();
  const auto count = static_cast<std::int64_t>(archive.CountDraws());
  draws.draws_.reserve(static_cast<std::size_t>(count));
  for (std::int64_t n = 1; n <= count; ++n) {
    const auto record = archive.ReadDrawRecord(n);
    if (!record) break;
    draws.Add(*record);
  }
  return draws;
}

void CheckedDraws::Add(const DrawRecord& record) {
  Draw draw{};
  std::memcpy(draw.date.data(), record.bytes.data(), draw.date.size());
  // Key of this draw's first field in odd_; every draw takes kWheelCount*kNumbersPerWheel
  // consecutive keys.
  const std::uint64_t base = draws_.size() * (kWheelCount * kNumbersPerWheel);
  for (int w = 1; w <= kWheelCount; ++w) {
    bool drawn = true;
    for (int j = 1; j <= kNumbersPerWheel; ++j) {
      const int field = (w - 1) * kNumbersPerWheel + j - 1;
      // Each field is two characters after the record's leading bytes; wheel 1, position 1 is
      // field 0, at bytes 9 and 10.
      const char hi = record.bytes[static_cast<std::size_t>(9 + 2 * field)];
      const char lo = record.bytes[static_cast<std::size_t>(10 + 2 * field)];
      const bool digits = hi >= '0' && hi <= '9' && lo >= '0' && lo <= '9';
      // A field that is not two digits is read through FieldNumber instead.
      const double value = digits ? (hi - '0') * 10 + (lo - '0') : FieldNumber(record, w, j);
      // A wheel counts as drawn only when every one of its fields is two digits giving 1..90.
      if (!digits || value < 1 || value > 90) drawn = false;
      const auto code = NumberCode(value);
      draw.codes[static_cast<std::size_t>(field)] = code ? *code : kOddField;
      // Values with no code keep their real number here, under the same key layout Value()
      // rebuilds.
      if (!code) odd_[base + static_cast<std::uint64_t>(field)] = value;
    }
    // Bit w marks wheel w, so bit 0 stays unused.
    if (drawn) draw.drawn |= static_cast<std::uint16_t>(1u << w);
  }
  draws_.push_back(draw);
}

// n and position are 1-based. An odd field without a stored value reads as 0.
double CheckedDraws::Value(std::int64_t n, int wheel, int position) const {
  const int field = (wheel - 1) * kNumbersPerWheel + position - 1;
  const std::uint8_t code = Wheel(n, wheel)[position - 1];
  if (code != kOddField) return code;
  const auto it = odd_.find(static_cast<std::uint64_t>(n - 1) * (kWheelCount * kNumbersPerWheel) +
                            static_cast<std::uint64_t>(field));
  return it == odd_.end() ? 0 : it->second;
}

ForecastLines::ForecastLines(const std::array<std::string, kLabelCount>& labels, bool showsLines)
    : labels_(labels), showsLines_(showsLines) {}

// Each block is copied whole, unused tail slots included, so the copy owns separate storage.
ForecastLines::ForecastLines(const ForecastLines& other)
    : labels_(other.labels_),
      showsLines_(other.showsLines_),
      size_(other.size_),
      drawNumbers_(other.drawNumbers_),
      drawDates_(other.drawDates_),
      odd_(other.odd_),
      checked_(other.checked_) {
  for (const auto& block : other.blocks_) {
    blocks_.push_back(std::make_unique_for_overwrite<Line[]>(kBlock));
    std::copy(block.get(), block.get() + kBlock, blocks_.back().get());
  }
}

ForecastLines::Line& ForecastLines::Grow() {
  // A new block is added only when size_ reaches the allocated capacity. The slot is reset because
  // make_unique_for_overwrite leaves it uninitialised, and a slot past a truncation may still hold
  // an old line.
  if (size_ / kBlock >= blocks_.size()) blocks_.push_back(std::make_unique_for_overwrite<Line[]>(kBlock));
  Line& line = At(size_++);
  line = Line{};
  return line;
}

void ForecastLines::Truncate(std::size_t count) {
  if (count >= size_) return;
  for (auto it = odd_.begin(); it != odd_.end();) {
    // Keys are line index << 4 | place, so key >> 4 is the line; odd values of removed lines are
    // dropped.
    it = (it->first >> 4) >= count ? odd_.erase(it) : std::next(it);
  }
  size_ = count;
  // Frees blocks no longer needed: count = kBlock + 1 keeps two.
  blocks_.resize((count + kBlock - 1) / kBlock);
  // Lines are appended with the newest draw entry, so their draw indices never decrease. The last
  // kept line therefore bounds the draw entries still needed, and a count of 0 clears them.
  const std::uint32_t draws = count == 0 ? 0 : At(count - 1).draw + 1;
  drawNumbers_.resize(draws);
  drawDates_.resize(draws);
}

// The odd_ key uses size_ - 1, so line must be the line just returned by Grow().
void ForecastLines::SetNumber(Line& line, int q, double value) {
  const auto code = NumberCode(value);
  line.numbers[static_cast<std::size_t>(q)] = code ? *code : kOddNumber;
  if (!code) odd_[((size_ - 1) << 4) | static_cast<std::uint64_t>(q)] = value;
}

void ForecastLines::Append(double G, const DrawRecord& record, const LineParts& parts) {
  // A draw entry is added only when G differs bitwise from the last one, so consecutive lines of
  // one draw share it. Under this test 0.0 and -0.0 differ.
  if (drawNumbers_.empty() || std::memcmp(&drawNumbers_.back(), &G, sizeof G) != 0) {
    drawNumbers_.push_back(G);
    std::array<char, 9> date;
    std::memcpy(date.data(), record.bytes.data(), date.size());
    drawDates_.push_back(date);
  }
  // The result grid carries the last label that was not empty down to the lines after it.
  const int shown = !labels_[static_cast<std::size_t>(parts.label)].empty() ? parts.label
                    : size_ > 0                                           ? At(size_ - 1).ShownLabel()
                                                                          : kLabelNone;
  Line& line = Grow();
  // Index of the draw entry just pushed, or of the reused last one.
  line.draw = static_cast<std::uint32_t>(drawNumbers_.size() - 1);
  // The low nibble holds the line's own label and the high nibble the label shown in the result
  // grid.
  line.labels = static_cast<std::uint8_t>(parts.label | (shown << 4));
  // The low nibble is the count; 0x10 marks a signed first number, 0x20 a group start and 0x40 a
  // draw in work.
  line.shape = static_cast<std::uint8_t>(parts.count | (parts.firstSigned ? 0x10 : 0) | (parts.startsGroup ? 0x20 : 0) |
                                         (parts.drawInWork ? 0x40 : 0));
  for (int q = 0; q < parts.count; ++q) SetNumber(line, q, parts.numbers[static_cast<std::size_t>(q)]);
}

// Lines read back from grid texts always get a new draw entry with an empty date, even for a
// repeated G. The label serves as both own and shown label.
void ForecastLines::AppendRead(double G, bool startsGroup, int label, std::span<const double> numbers) {
  drawNumbers_.push_back(G);
  drawDates_.push_back({});
  Line& line = Grow();
  line.draw = static_cast<std::uint32_t>(drawNumbers_.size() - 1);
  line.labels = static_cast<std::uint8_t>(label | (label << 4));
  // Numbers beyond kMaxLineNumbers are dropped.
  const int count = static_cast<int>(std::min<std::size_t>(numbers.size(), kMaxLineNumbers));
  line.shape = static_cast<std::uint8_t>(count | (startsGroup ? 0x20 : 0));
  for (int q = 0; q < count; ++q) SetNumber(line, q, numbers[static_cast<std::size_t>(q)]);
}

// Places past the line's count read as 0. An odd code without a stored value also reads as 0.
double ForecastLines::Number(std::size_t i, int q) const {
  const Line& line = At(i);
  if (q >= line.Count()) return 0;
  const std::uint8_t code = line.numbers[static_cast<std::size_t>(q)];
  if (code != kOddNumber) return code;
  const auto it = odd_.find((static_cast<std::uint64_t>(i) << 4) | static_cast<std::uint64_t>(q));
  return it == odd_.end() ? 0 : it->second;
}

// Counts places whose code is not 0 wherever they stand. Codes 5, 0, 7 give 2, and the check then
// tries the first two places, 5 and 0.
int ForecastLines::NonZero(std::size_t i) const {
  const Line& line = At(i);
  int n = 0;
  for (int q = 0; q < line.Count(); ++q) n += line.numbers[static_cast<std::size_t>(q)] != 0;
  return n;
}

// Returns up to four of the line's numbers found in the wheel and draw of its hit, in place order;
// unused entries stay 0.
std::array<double, 4> ForecastLines::HitEntries(std::size_t i) const {
  std::array<double, 4> entries{};
  const Line& line = At(i);
  const int attempt = line.Attempt();
  // Only attempts 1..10 are hits; a miss, no mark or a check not yet run leaves all entries 0.
  if (!checked_ || attempt < 1 || attempt > 10) return entries;
  // The hit draw is the line's draw plus the attempt, rounded half-even as the check does for a
  // draw that is not whole.
  const std::int64_t d = RoundHalfEven(DrawOf(line) + attempt);
  if (d < 1 || d > checked_->Count()) return entries;
  // The numbers the check counts: the first n of the nine places, n the ones not 0.
  const int n = NonZero(i);
  const std::uint8_t* cells = checked_->Wheel(d, line.HitWheel());
  int m = 0;
  // Stops at four entries. A number that occurs twice in the wheel fills two entries.
  for (int q = 0; q < n && m < 4; ++q) {
    const std::uint8_t code = q < line.Count() ? line.numbers[static_cast<std::size_t>(q)] : 0;
    const double v = Number(i, q);
    for (int j = 1; j <= kNumbersPerWheel && m < 4; ++j) {
      // Codes stand for themselves; the odd ones are compared as numbers.
      const bool same = code == kOddNumber || cells[j - 1] == kOddField ? checked_->Value(d, line.HitWheel(), j) == v
                                                                         : cells[j - 1] == code;
      if (same) entries[static_cast<std::size_t>(m++)] = v;
    }
  }
  return entries;
}

// What the cells of one line are made of, read once for all its cells.
struct ForecastLines::Cells {
  const Line& line;
  int nonZero;
  std::array<double, 4> entries;  // of a hit
};

// Reads the count of non-zero places and the hit entries once, so the cells of one row don't
// repeat the scan.
ForecastLines::Cells ForecastLines::CellsOf(std::size_t i) const {
  const Line& line = At(i);
  const int attempt = line.Attempt();
  const bool hit = attempt >= 1 && attempt <= 10;
  return Cells{line, NonZero(i), hit ? HitEntries(i) : std::array<double, 4>{}};
}

void ForecastLines::AppendNumber(std::string& out, std::size_t i, const Line& line, int q) const {
  if (q >= line.Count()) return;
  const std::uint8_t code = line.numbers[static_cast<std::size_t>(q)];
  const double v = code != kOddNumber ? code : Number(i, q);
  // Only place 0 can carry the sign column, and only when the line was appended with a signed
  // first number.
  q == 0 && line.FirstSigned() ? AppendSigned(out, v) : AppendPlain(out, v);
}

// Columns 13..19 of the result view: 13 is the hit wheel's label, 14 the attempt or "/", 15 the
// hit draw's date, and 16 onwards the hit entries.
void ForecastLines::AppendMark(std::string& out, const Cells& cells, int col) const {
  const Line& line = cells.line;
  const int attempt = line.Attempt();
  // A miss shows only the "/" in column 14.
  if (attempt == kMarkMiss) {
    if (col == 14) out += '/';
    return;
  }
  if (attempt == kMarkNone) return;
  switch (col) {
    case 13:
      out += Label(line.HitWheel());
      return;
    case 14:
      AppendPlain(out, attempt);
      return;
    case 15: {
      const std::int64_t d = RoundHalfEven(DrawOf(line) + attempt);
      if (checked_ && d >= 1 && d <= checked_->Count()) out += checked_->Date(d);
      return;
    }
    default: {
      // Column 16 reads entries[0]. An entry is shown only while its position is within the
      // non-zero count: with 2 non-zero places, only columns 16 and 17 show entries. A 0 entry
      // stays blank.
      const double entry = cells.entries[static_cast<std::size_t>(col - 16)];
      if (entry != 0 && col - 15 <= cells.nonZero) AppendPlain(out, entry);
    }
  }
}

// Column 0 shows the date only on group starts, and column 1 shows the shown label in the result
// view or the own label otherwise. Column 12 shows the draw in the result view or for a draw in
// work, and columns 2..11 show places 0..9.
void ForecastLines::AppendCell(std::string& out, std::size_t i, const Cells& cells, int col, LineView view) const {
  if (col < 0 || col >= kForecastGridCols) return;
  const Line& line = cells.line;
  // Mark columns are written even when the lines themselves are not shown.
  if (view == LineView::kResult && col >= 13) return AppendMark(out, cells, col);
  if (!showsLines_ || col >= 13) return;
  if (col == 0) {
    if (line.StartsGroup()) out += DateOf(line);
  } else if (col == 1) {
    out += Label(view == LineView::kResult ? line.ShownLabel() : line.OwnLabel());
  } else if (col == 12) {
    if (view == LineView::kResult || line.DrawInWork()) AppendPlain(out, DrawOf(line));
  } else {
    AppendNumber(out, i, line, col - 2);
  }
}

// Builds the line's cells on every call; AppendRow builds them once per row.
void ForecastLines::AppendText(std::string& out, std::size_t i, int col, LineView view) const {
  AppendCell(out, i, CellsOf(i), col, view);
}

// Writes one row as quoted cells and returns whether the text columns hold only printable ASCII
// without double quote, backslash or the quote character; the number columns are not tested.
bool ForecastLines::AppendRow(std::string& out, std::size_t i, LineView view, int cols, char quote,
                              std::string_view between) const {
  const Cells cells = CellsOf(i);
  // Between two cells: the closing quote, between and the opening quote, in one piece.
  std::array<char, 16> joint{};
  // Joint is the closing quote, then between cut to at most 14 characters, then the opening quote.
  // With quote '"' and between ",", it is the three characters ",".
  const std::size_t jointSize = std::min(between.size(), joint.size() - 2) + 2;
  joint[0] = quote;
  std::copy_n(between.begin(), jointSize - 2, joint.begin() + 1);
  joint[jointSize - 1] = quote;
  bool plain = true;
  out.push_back(quote);
  for (int col = 0; col < cols; ++col) {
    if (col > 0) out.append(joint.data(), jointSize);
    const std::size_t at = out.size();
    AppendCell(out, i, cells, col, view);
    if (col == 0 || col == 1 || col == 13 || col == 15) {  // the texts; the rest are numbers
      for (std::size_t k = at; k < out.size(); ++k) {
        const auto c = static_cast<unsigned char>(out[k]);
        plain = plain && c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != static_cast<unsigned char>(quote);
      }
    }
  }
  out.push_back(quote);
  return plain;
}

std::string ForecastLines::Text(std::size_t i, int col, LineView view) const {
  std::string text;
  AppendText(text, i, col, view);
  return text;
}

// In the result view, a miss colours only column 14 red. A hit colours columns 13..15 red, plus
// entry columns up to the non-zero count, and nothing past 19.
std::optional<Rgb> ForecastLines::Color(std::size_t i, int col, LineView view) const {
  const Line& line = At(i);
  if (view == LineView::kResult) {
    if (col >= 13) {
      const int attempt = line.Attempt();
      if (attempt == kMarkMiss) return col == 14 ? std::optional<Rgb>(kRed) : std::nullopt;
      if (attempt == kMarkNone || col > 19) return std::nullopt;
      // With 3 non-zero places, columns 16..18 are red and 19 is not.
      return col <= 15 || col - 15 <= NonZero(i) ? std::optional<Rgb>(kRed) : std::nullopt;
    }
    if (!showsLines_) return std::nullopt;
    // In the result view column 0 is blue on every line, not only on group starts.
    return col == 0 ? kBlue : kGreen;
  }
  if (!showsLines_) return std::nullopt;
  if (col == 0) return line.StartsGroup() ? std::optional<Rgb>(kBlue) : std::nullopt;
  // In the lines view, the label and the filled number places are green.
  if (col == 1 || (col >= 2 && col < 2 + line.Count())) return kGreen;
  return std::nullopt;
}

// Rebuilds lines from the texts of grid rows 1..count, skipping heading row 0 and stopping at the
// grid's last row. The lines are made without shown lines, so only their result-view mark columns
// give text.
std::shared_ptr<ForecastLines> ReadGridLines(const FlexGrid& grid, std::int64_t count,
                                             const std::array<std::string, kLabelCount>& labels) {
  auto lines = std::make_shared<ForecastLines>(labels, false);
  const std::int64_t last = std::min<std::int64_t>(count, grid.Rows() - 1);
  for (int r = 1; r <= last; ++r) {
    const std::string wheel(grid.TextAt(r, 1));
    // "NZ" gives 11 and the all-wheels label gives kLabelAll. A matching wheel label 1..10 below
    // overrides both, and any other text gives kLabelNone.
    int label = wheel == "NZ" ? 11 : wheel == labels[kLabelAll] ? kLabelAll : kLabelNone;
    for (int w = 1; w <= 10; ++w) {
      if (labels[static_cast<std::size_t>(w)] == wheel) label = w;
    }
    std::array<double, kMaxLineNumbers> numbers{};
    for (int q = 0; q < kMaxLineNumbers; ++q) numbers[static_cast<std::size_t>(q)] = CellNumber(grid.TextAt(r, q + 2));
    // The draw comes from column 12, and a non-empty column 0 starts a group.
    lines->AppendRead(CellNumber(grid.TextAt(r, 12)), !grid.TextAt(r, 0).empty(), label, numbers);
  }
  return lines;
}

}  // namespace sortilux
