// Reading the tool's command line: the global options, each command's own options
// and values, and the errors that end a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/numbers.hpp"
#include "archive/program_state.hpp"
#include "stats/draw_table.hpp"
#include "storage/program_archive.hpp"

namespace sortilux::cli {

// A command line the tool cannot run: exit code 2, with a pointer to --help.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A command that could not do its work: exit code 1.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// --help (or -h) anywhere on the command line: the tool prints its usage instead.
struct HelpRequested {};

// The options every command accepts, and what the command line asked for.
struct Globals {
  std::optional<std::string> archive;
  std::optional<std::string> locale;
  // --window-texts: the windows' own names and texts instead of the readable output.
  bool windowTexts = false;
};

// Walks the arguments of one command: named options ("--name VALUE" or
// "--name=VALUE"), flags and positional values, with the global options allowed
// anywhere.
class ArgReader {
 public:
  ArgReader(const std::vector<std::string>& args, std::size_t from, Globals& globals)
      : args_(args), pos_(from), globals_(globals) {}

  bool Done() const { return pos_ >= args_.size(); }
  std::size_t Pos() const { return pos_; }

  // The next argument as an option name (with any "=value" split off), or nothing
  // when it is a positional value.
  std::optional<std::string> NextOption();
  std::string Positional() { return args_[pos_++]; }

  std::string Value(const std::string& option);
  // Values taken verbatim, even when they start with "-" (a negative stake).
  std::vector<std::string> Values(const std::string& option, std::size_t count);
  void NoValue(const std::string& option);
  // Sets flag; the option takes no value.
  void Flag(const std::string& option, bool& flag) {
    NoValue(option);
    flag = true;
  }

  // The value of --format: true for "csv", false for "json"; any other value is a
  // usage error.
  bool CsvFormat(const std::string& option);

  // Handles a global option; false when the option is not one.
  bool Global(const std::string& option);

 private:
  const std::vector<std::string>& args_;
  std::size_t pos_;
  Globals& globals_;
  std::optional<std::string> inlineValue_;
};

// "--help" or "-h".
bool IsHelp(const std::string& option);

// A whole number given for option, or a usage error.
std::int64_t WholeNumber(const std::string& option, const std::string& text);
// A whole number of at least zero given for option, or a usage error.
std::int64_t NonNegativeNumber(const std::string& option, const std::string& text);

// The options of the commands over a range of draws with a choice of output:
// --from N, --to M and --format json|csv.
struct RangeAndFormat {
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;
  bool csv = false;
};
// Takes --from, --to or --format, reading its value from args; false for any other
// option.
bool ReadRangeOrFormat(RangeAndFormat& opt, const std::string& option, ArgReader& args);

// The wheel a command line names (BARI .. NAZIONALE, or TUTTE), or a usage error.
int WheelNamed(const std::string& name);

// Hands each item of a comma-separated list to take, in order, without the blanks
// around it; an empty item is a usage error that says emptyItem.
void ForEachListItem(const std::string& text, const std::string& emptyItem,
                     const std::function<void(const std::string& item)>& take);

// The regional separators of the locale named on the command line, or of the
// system's when none was named.
Separators LocaleSeparators(const std::optional<std::string>& name);

// The archive a command reads: it must exist (the tool never creates an empty one),
// be a regular file and open; otherwise a Failure that names the path and the reason.
std::filesystem::path ExistingArchive(const ProgramState& state);
// The existing archive decoded into a table, or a Failure that names it.
DrawTable ReadDrawTable(const ProgramState& state);

// What a command works with once its command line has been read.
struct CommandInput {
  std::vector<std::string> positional;
  Separators separators;
  ProgramState state;
  bool windowTexts = false;  // print the windows' own names and texts
};

// The command line after the command's name, read on behalf of that command.
class CommandLine {
 public:
  // Takes one option of the command, reading any value from args; false when the
  // command has no such option.
  using OptionReader = std::function<bool(const std::string& option, ArgReader& args)>;

  CommandLine(std::string command, ArgReader& args, Globals& globals, std::filesystem::path programFolder)
      : command_(std::move(command)), args_(args), globals_(globals), programFolder_(std::move(programFolder)) {}

  // Without --archive, the command reads the archive the program would: the one
  // beside the program, else the user's below the data home of dataHome, set up on
  // first use. Without this call the state names only the archive below the program
  // folder (for commands that never read it).
  void LocateArchiveIn(const DataHomeVariables& dataHome) { dataHome_ = dataHome; }

  // Reads the rest of the command line: the global options anywhere, the command's
  // own options through readOption, and exactly positionalCount positional values
  // (missingPositional says what is missing when there are fewer). Then settles the
  // regional separators and the program state the command runs on.
  CommandInput Read(std::size_t positionalCount = 0, std::string_view missingPositional = {},
                    const OptionReader& readOption = {});

  // A line for the player on standard error once the command has succeeded (what an
  // update did), beside the result on standard output.
  void Note(std::string line) { notes_ += line + "\n"; }
  const std::string& Notes() const { return notes_; }

  // Where the result goes. A command with a long result hands what it has written so
  // far to Spill, which prints it once it is long enough and leaves text empty, so that
  // the whole result is never held at once; the command returns the rest.
  void PrintTo(std::ostream& out) { out_ = &out; }
  void Spill(std::string& text);

 private:
  std::ostream* out_ = nullptr;
  std::string command_;
  ArgReader& args_;
  Globals& globals_;
  std::filesystem::path programFolder_;
  std::optional<DataHomeVariables> dataHome_;
  std::string notes_;
};

}  // namespace sortilux::cli
