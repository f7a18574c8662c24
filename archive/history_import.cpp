#include "archive/history_import.hpp"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <system_error>

#include "archive/draw_archive.hpp"
#include "archive/draw_texts.hpp"
#include "platform/system.hpp"

namespace sortilux {

namespace {

namespace chr = std::chrono;
namespace fs = std::filesystem;

// Wheel codes of the history text, in the order of the archive record.
constexpr std::array<std::string_view, kWheelCount> kCodes = {"BA", "CA", "FI", "GE", "MI", "NA",
                                                              "PA", "RM", "TO", "VE", "RN"};
constexpr int kFoldDays = 3;
constexpr int kFoldMinWheels = 9;

using Numbers = std::array<int, kNumbersPerWheel>;

struct Draw {
  chr::year_month_day date;
  std::array<std::optional<Numbers>, kWheelCount> wheels;
  std::array<std::size_t, kWheelCount> lines{};  // where each wheel was read
  int count = 0;
};

struct LineError {
  std::string message;
};

// A field as it may appear in a message: printable ASCII only, at most 20 characters.
std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size() && i < 20; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    out.push_back(c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?');
  }
  if (s.size() > 20) out += "...";
  return out + "\"";
}

bool AllDigits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return !s.empty();
}

int ToInt(std::string_view digits) {
  int v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

std::optional<chr::year_month_day> ParseDate(std::string_view s) {
  if (s.size() != 10 || s[4] != '/' || s[7] != '/') return std::nullopt;
  const std::string_view y = s.substr(0, 4), m = s.substr(5, 2), d = s.substr(8, 2);
  if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return std::nullopt;
  const chr::year_month_day date{chr::year{ToInt(y)}, chr::month{static_cast<unsigned>(ToInt(m))},
                                 chr::day{static_cast<unsigned>(ToInt(d))}};
  if (!date.ok() || ToInt(y) < 1) return std::nullopt;
  return date;
}

std::string SlashDate(const chr::year_month_day& d) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d/%02u/%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return b;
}

// The nine characters of the record's date: "07gen1939".
std::string ArchiveDate(const chr::year_month_day& d) {
  char b[16];
  std::snprintf(b, sizeof b, "%02u%s%04d", static_cast<unsigned>(d.day()),
                kMonthTexts[static_cast<unsigned>(d.month()) - 1].data(), static_cast<int>(d.year()));
  return b;
}

int DayNumber(const chr::year_month_day& d) { return static_cast<int>(chr::sys_days(d).time_since_epoch().count()); }

struct ParsedLine {
  chr::year_month_day date;
  int wheel;  // 0-based
  Numbers numbers;
};

// One line of the text (without its line ending), or what is wrong with it.
std::optional<ParsedLine> ParseLine(std::string_view line, std::string& error) {
  std::array<std::string_view, 7> fields;
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    const std::string_view field = line.substr(start, tab == std::string_view::npos ? line.npos : tab - start);
    if (count < fields.size()) fields[count] = TrimBlanks(field);
    ++count;
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (count != fields.size()) {
    error = "attesi 7 campi separati da tabulazioni (data, ruota, cinque numeri), trovati " + std::to_string(count);
    return std::nullopt;
  }
  ParsedLine p{};
  const auto date = ParseDate(fields[0]);
  if (!date) {
    error = "data non valida " + Quoted(fields[0]) + " (attesa AAAA/MM/GG)";
    return std::nullopt;
  }
  p.date = *date;
  p.wheel = -1;
  for (std::size_t w = 0; w < kCodes.size(); ++w) {
    if (fields[1] == kCodes[w]) p.wheel = static_cast<int>(w);
  }
  if (p.wheel < 0) {
    error = "ruota sconosciuta " + Quoted(fields[1]) + " (attese BA CA FI GE MI NA PA RM TO VE RN)";
    return std::nullopt;
  }
  for (int j = 0; j < kNumbersPerWheel; ++j) {
    const std::string_view f = fields[2 + j];
    const int n = AllDigits(f) && f.size() <= 2 ? ToInt(f) : 0;
    if (n < 1 || n > 90) {
      error = "numero non valido " + Quoted(f) + " in posizione " + std::to_string(j + 1) + " (atteso da 1 a 90)";
      return std::nullopt;
    }
    for (int k = 0; k < j; ++k) {
      if (p.numbers[k] == n) {
        error = "il numero " + std::to_string(n) + " compare due volte";
        return std::nullopt;
      }
    }
    p.numbers[j] = n;
  }
  return p;
}

using DrawsByDay = std::map<int, Draw>;  // by day number

// Adds one line's wheel to its draw; a wheel already read for that date must have
// the same numbers.
std::optional<HistoryError> AddLine(DrawsByDay& draws, const ParsedLine& parsed, std::size_t lineNumber) {
  Draw& draw = draws[DayNumber(parsed.date)];
  draw.date = parsed.date;
  auto& slot = draw.wheels[parsed.wheel];
  if (slot) {
    if (*slot == parsed.numbers) return std::nullopt;  // the same result again
    return HistoryError{lineNumber, "risultato di " + std::string(kCodes[parsed.wheel]) + " del " +
                                        SlashDate(parsed.date) + " diverso da quello della riga " +
                                        std::to_string(draw.lines[parsed.wheel])};
  }
  slot = parsed.numbers;
  draw.lines[parsed.wheel] = lineNumber;
  ++draw.count;
  return std::nullopt;
}

// Every line of the text into the draws, grouped by date; the first bad line stops.
std::optional<HistoryError> ReadDraws(std::string_view text, DrawsByDay& draws) {
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    start = end == std::string_view::npos ? text.size() : end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (TrimBlanks(line).empty()) continue;

    std::string error;
    const auto parsed = ParseLine(line, error);
    if (!parsed) return HistoryError{lineNumber, error};
    if (auto conflict = AddLine(draws, *parsed, lineNumber)) return conflict;
  }
  if (draws.empty()) return HistoryError{0, "nessuna estrazione nel testo"};
  return std::nullopt;
}

// Moves each wheel that the history dates apart from its draw into that draw.
void FoldLoneWheels(DrawsByDay& draws, std::vector<FoldedWheel>& folded) {
  std::vector<int> singles;
  for (const auto& [day, draw] : draws) {
    if (draw.count == 1) singles.push_back(day);
  }
  for (int day : singles) {
    const Draw& lone = draws.at(day);
    int wheel = 0;
    while (!lone.wheels[wheel]) ++wheel;
    DrawsByDay::iterator best = draws.end();
    for (auto it = draws.lower_bound(day - kFoldDays); it != draws.end() && it->first <= day + kFoldDays; ++it) {
      if (it->first == day || it->second.wheels[wheel] || it->second.count < kFoldMinWheels) continue;
      // The nearest one; between two equally near, the earlier.
      if (best == draws.end() || std::abs(it->first - day) < std::abs(best->first - day)) best = it;
    }
    if (best == draws.end()) continue;
    best->second.wheels[wheel] = lone.wheels[wheel];
    best->second.lines[wheel] = lone.lines[wheel];
    ++best->second.count;
    folded.push_back({std::string(kCodes[wheel]), SlashDate(lone.date), SlashDate(best->second.date)});
    draws.erase(day);
  }
}

// The archive's records, oldest first.
std::string ArchiveRecords(const DrawsByDay& draws) {
  std::string archive;
  archive.reserve(draws.size() * kRecordLength);
  for (const auto& [day, draw] : draws) {
    archive += ArchiveDate(draw.date);
    for (const auto& wheel : draw.wheels) {
      if (!wheel) {
        archive.append(2 * kNumbersPerWheel, ' ');
        continue;
      }
      for (int n : *wheel) {
        archive.push_back(static_cast<char>('0' + n / 10));
        archive.push_back(static_cast<char>('0' + n % 10));
      }
    }
  }
  return archive;
}

}  // namespace

std::string HistoryError::Text() const { return line == 0 ? message : "riga " + std::to_string(line) + ": " + message; }

std::size_t HistoryImport::DrawCount() const { return archive.size() / kRecordLength; }

HistoryImport ImportHistory(std::string_view text) {
  HistoryImport result;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 byte order mark
  DrawsByDay draws;
  result.error = ReadDraws(text, draws);
  if (result.error) return result;
  FoldLoneWheels(draws, result.folded);
  result.archive = ArchiveRecords(draws);
  return result;
}

std::optional<std::string> WriteFileAtomically(const fs::path& requested, std::string_view bytes) {
  std::error_code ec;
  // Replace what a link points at, not the link.
  // A link whose target does not exist is refused: it would make a file appear
  // wherever the link points, which may not be where the user thinks.
  const bool link = fs::is_symlink(requested, ec);
  if (link && !fs::exists(requested, ec)) {
    return requested.string() + " è un collegamento simbolico a un file che non esiste";
  }
  const fs::path path = link ? fs::weakly_canonical(requested, ec) : requested;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) return "la cartella " + folder.string() + " non esiste";
  if (fs::is_directory(path, ec)) return path.string() + " è una cartella";
  // Only a regular file is ever replaced: never a FIFO, a device or a socket.
  const fs::file_status existing = fs::status(path, ec);
  if (fs::exists(existing) && !fs::is_regular_file(existing)) {
    return requested.string() + " non è un file regolare: non viene sostituito";
  }

  std::FILE* out = nullptr;
  fs::path temp;
  std::random_device random;
  for (int attempt = 0; attempt < 100 && !out; ++attempt) {
    temp = folder / ("." + path.filename().string() + ".tmp" + std::to_string(random() % 1000000));
    out = CreateNewFile(temp);  // never an existing file
  }
  if (!out) return "impossibile creare un file in " + folder.string() + ": " + std::strerror(errno);

  bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  written = written && SyncFile(out);
  written = (std::fclose(out) == 0) && written;
  if (written && fs::exists(path, ec)) fs::permissions(temp, fs::status(path, ec).permissions(), ec);
  ec.clear();
  if (written) fs::rename(temp, path, ec);
  if (!written || ec) {
    fs::remove(temp, ec);
    return "impossibile scrivere " + path.string();
  }
  SyncFolder(folder);  // the rename itself made durable
  return std::nullopt;
}

}  // namespace sortilux
