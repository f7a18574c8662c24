/*
 * Reads the command line for sortilux-cli and turns its text into checked values. ArgReader walks
 * the arguments by position and splits "--name=value" into an option name and a pending inline
 * value. Value consumes that pending value, while Values and NoValue refuse it. The free helpers
 * parse whole numbers, the shared --from, --to and --format options, wheel names and comma lists,
 * throwing UsageError on bad text. CommandLine::Read drains a command's arguments, sending help,
 * global and command options to their handlers. It then builds the CommandInput with the locale's
 * separators and the program state, whose archive comes from --archive or from the data-home
 * setup.
 */
#include "cli/command_line.hpp"

#include <QLocale>
#include <QString>

#include <charconv>
#include <ostream>
#include <system_error>

#include "platform/system.hpp"
#include "stats/statistics.hpp"

namespace sortilux::cli {

namespace fs = std::filesystem;

// Callers check Done() first, since this reads args_[pos_]. "-h", or three or more characters
// starting with "--", is an option; "-", "--" and "-x" are positional. "--to=5" returns "--to" and
// leaves "5" pending, while "--to=" leaves an empty value pending. The pending value is dropped on
// each call, so one left unread does not reach the next option.
std::optional<std::string> ArgReader::NextOption() {
  inlineValue_.reset();
  const std::string& a = args_[pos_];
  if (a != "-h" && (a.size() < 3 || a.compare(0, 2, "--") != 0)) return std::nullopt;
  ++pos_;
  const std::size_t eq = a.find('=');
  if (eq != std::string::npos) {
    inlineValue_ = a.substr(eq + 1);
    return a.substr(0, eq);
  }
  return a;
}

bool ArgReader::CsvFormat(const std::string& option) {
  const std::string f = Value(option);
  if (f != "json" && f != "csv") throw UsageError("--format vuole json o csv, non \"" + f + "\"");
  return f == "csv";
}

// Without an inline value, the next argument is taken whatever it looks like: "--from --to" gives
// --from the text "--to".
std::string ArgReader::Value(const std::string& option) {
  if (inlineValue_) {
    std::string v = *inlineValue_;
    inlineValue_.reset();
    return v;
  }
  if (pos_ >= args_.size()) throw UsageError(option + " richiede un valore");
  return args_[pos_++];
}

// Multi-value options need separate words, so the "=" form is refused. pos_ never passes
// args_.size(), so the subtraction cannot wrap.
std::vector<std::string> ArgReader::Values(const std::string& option, std::size_t count) {
  if (inlineValue_) throw UsageError(option + " richiede " + std::to_string(count) + " valori separati da spazi");
  if (args_.size() - pos_ < count) {
    throw UsageError(option + " richiede " + std::to_string(count) + " valori");
  }
  std::vector<std::string> v(args_.begin() + static_cast<std::ptrdiff_t>(pos_),
                             args_.begin() + static_cast<std::ptrdiff_t>(pos_ + count));
  pos_ += count;
  return v;
}

// For flags: "--full=1" is rejected instead of being silently ignored.
void ArgReader::NoValue(const std::string& option) {
  if (inlineValue_) throw UsageError(option + " non accetta un valore");
}

// Returns false for any other option, so the caller can try the command's own options next. Both
// "--archive" followed by an empty word and "--archive=" are refused.
bool ArgReader::Global(const std::string& option) {
  if (option == "--archive") {
    globals_.archive = Value(option);
    if (globals_.archive->empty()) throw UsageError("--archive vuole un percorso");
    return true;
  }
  if (option == "--locale") {
    globals_.locale = Value(option);
    return true;
  }
  if (option == "--window-texts") {
    Flag(option, globals_.windowTexts);
    return true;
  }
  return false;
}

bool IsHelp(const std::string& option) { return option == "--help" || option == "-h"; }

// One leading '+' is allowed. from_chars rejects leading spaces, and the end check rejects
// anything trailing, so "12x" fails. "+" alone leaves nothing to parse and fails, and a value
// beyond int64 gives result_out_of_range and fails too.
std::int64_t WholeNumber(const std::string& option, const std::string& text) {
  std::int64_t v = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (!text.empty() && text[0] == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end != last || first == last) {
    throw UsageError(option + " vuole un numero intero, non \"" + text + "\"");
  }
  return v;
}

std::int64_t NonNegativeNumber(const std::string& option, const std::string& text) {
  const std::int64_t v = WholeNumber(option, text);
  if (v < 0) throw UsageError(option + " vuole un numero non negativo");
  return v;
}

// Returns true when it consumed the option, so a command's option reader can try it first and fall
// back to its own options.
bool ReadRangeOrFormat(RangeAndFormat& opt, const std::string& option, ArgReader& args) {
  if (option == "--from") {
    opt.from = WholeNumber(option, args.Value(option));
  } else if (option == "--to") {
    opt.to = WholeNumber(option, args.Value(option));
  } else if (option == "--format") {
    opt.csv = args.CsvFormat(option);
  } else {
    return false;
  }
  return true;
}

int WheelNamed(const std::string& name) {
  const std::optional<int> wheel = ParseWheelName(name);
  if (!wheel) throw UsageError("ruota sconosciuta: \"" + name + "\" (BARI .. NAZIONALE o TUTTE)");
  return *wheel;
}

// Splits on commas and trims spaces only. Each item goes to take in order, and an empty item
// anywhere throws emptyItem. For example, " 7 , 44" gives "7" then "44", while "7,,44", "7," and
// "" all throw.
void ForEachListItem(const std::string& text, const std::string& emptyItem,
                     const std::function<void(const std::string& item)>& take) {
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::size_t first = item.find_first_not_of(' ');
    const std::size_t last = item.find_last_not_of(' ');
    item = first == std::string::npos ? std::string() : item.substr(first, last - first + 1);
    if (item.empty()) throw UsageError(emptyItem);
    take(item);
    if (comma == std::string::npos) return;
    start = comma + 1;
  }
}

// QLocale gives the C locale for a name it does not know, so a C result is taken as unknown unless
// C or POSIX was asked for.
Separators LocaleSeparators(const std::optional<std::string>& name) {
  QLocale locale = QLocale::system();
  if (name) {
    locale = QLocale(QString::fromStdString(*name));
    const bool asksForC = *name == "C" || *name == "POSIX";
    if (locale == QLocale::c() && !asksForC) throw UsageError("locale sconosciuta: " + *name);
  }
  return Separators{locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

// Checks run in order: existence, then regular file, then a real open. Each throws Failure with
// its own message.
fs::path ExistingArchive(const ProgramState& state) {
  const fs::path path = state.ArchiveFile();
  std::error_code ec;
  if (!fs::exists(path, ec)) throw Failure("archivio non trovato: " + path.string());
  if (!fs::is_regular_file(path, ec)) throw Failure("l'archivio non è un file regolare: " + path.string());
  // Opened once here, so that a command never runs on an archive it cannot read.
  DrawArchive archive(path);
  if (!archive.OpenArchive()) throw Failure(archive.LastError());
  return path;
}

DrawTable ReadDrawTable(const ProgramState& state) {
  const fs::path archiveFile = ExistingArchive(state);
  std::optional<DrawTable> table = DrawTable::Load(archiveFile);
  if (!table) throw Failure("impossibile leggere l'archivio " + archiveFile.string());
  return std::move(*table);
}

// Positional words may come anywhere among the options. For example, with positionalCount 1,
// "import a b" fails on "b", and "import" alone fails with missingPositional. --archive overrides
// any archive setup. Without it and without a data home, the state keeps only the program folder.
// A failed setup ends the command only when it left no archive path to read.
CommandInput CommandLine::Read(std::size_t positionalCount, std::string_view missingPositional,
                               const OptionReader& readOption) {
  std::vector<std::string> positional;
  while (!args_.Done()) {
    const auto option = args_.NextOption();
    if (!option) {
      positional.push_back(args_.Positional());
      continue;
    }
    if (IsHelp(*option)) throw HelpRequested{};
    if (args_.Global(*option)) continue;
    if (!readOption || !readOption(*option, args_)) {
      throw UsageError("opzione sconosciuta per " + command_ + ": " + *option);
    }
  }
  if (positional.size() > positionalCount) throw UsageError("argomento inatteso: " + positional[positionalCount]);
  if (positional.size() < positionalCount) throw UsageError(std::string(missingPositional));

  CommandInput input{std::move(positional), LocaleSeparators(globals_.locale), ProgramState{}, globals_.windowTexts};
  input.state.ProgramFolder = programFolder_;
  if (globals_.archive) {
    input.state.ArchiveOverride = PathFromUtf8(*globals_.archive);
  } else if (dataHome_) {
    const ArchiveLocation location = UseProgramArchive(input.state, *dataHome_);
    // A user's archive that could not be brought forward is still read; one that is
    // not there to read ends the command.
    if (location.setup == ArchiveSetup::kFailed && input.state.ArchiveOverride.empty()) {
      throw Failure(location.message);
    }
  }
  return input;
}

// Text below 256 KiB (1 << 18) is left to grow. Longer text is written and cleared, so the caller
// keeps appending and still has to print whatever remains.
void CommandLine::Spill(std::string& text) {
  constexpr std::size_t kChunk = 1 << 18;
  if (!out_ || text.size() < kChunk) return;
  out_->write(text.data(), static_cast<std::streamsize>(text.size()));
  text.clear();
}

}  // namespace sortilux::cli
