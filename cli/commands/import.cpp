/*
 * Imports a draw history from a text file into an archive file and reports what was imported as
 * JSON. The text is read with a size cap and parsed by ImportHistory. The resulting archive bytes
 * are written atomically to the --output path. The first and last records of those bytes give the
 * reported dates, either as readable dates or as the raw nine-character texts used by the window.
 * Folded wheels are listed with their dates, in ISO form in the readable output.
 */
#include <algorithm>
#include <vector>

#include "archive/draw_archive.hpp"
#include "archive/history_import.hpp"
#include "cli/commands/commands.hpp"
#include "cli/json_writer.hpp"
#include "cli/readable.hpp"
#include "storage/data_location.hpp"
#include "platform/system.hpp"
#include "storage/history_source.hpp"

namespace sortilux::cli {

namespace {

// Reads at most kMaxHistoryTextBytes from the file; any read error becomes a Failure carrying the
// reader's message.
std::string ReadHistoryText(const std::string& historyFile) {
  std::string error;
  auto text = ReadRegularFile(PathFromUtf8(historyFile), kMaxHistoryTextBytes, error);
  if (!text) throw Failure(error);
  return std::move(*text);
}

// The history's dates ("1939/01/08") as they are, or as ISO dates ("1939-01-08").
std::string FoldedJson(const std::vector<FoldedWheel>& folded, bool iso) {
  // Takes the text by value, so the '/'-to-'-' replacement never touches the folded entry itself.
  const auto date = [iso](std::string text) {
    if (iso) std::replace(text.begin(), text.end(), '/', '-');
    return JsonString(text, Encoding::Utf8);
  };
  std::vector<std::string> items;
  for (const auto& f : folded) {
    // Each folded entry becomes one object holding its wheel and the two dates it spans.
    items.push_back("{\"wheel\": " + JsonString(f.wheel, Encoding::Utf8) + ", \"from\": " + date(f.from) +
                    ", \"into\": " + date(f.into) + "}");
  }
  return JsonList(items);
}

}  // namespace

std::string ImportCommand(CommandLine& line) {
  std::optional<std::string> output;
  // Needs exactly one positional argument, the history file; the handler claims only --output and
  // returns false for every other option.
  CommandInput input =
      line.Read(1, "import vuole il file dello storico", [&output](const std::string& option, ArgReader& args) {
        if (option != "--output") return false;
        output = args.Value(option);
        return true;
      });
  // A missing --output and an empty path are both usage errors, checked before any file is read.
  if (!output) throw UsageError("import vuole --output");
  if (output->empty()) throw UsageError("import vuole un percorso dopo --output");
  const std::string& historyFile = input.positional[0];

  const HistoryImport result = ImportHistory(ReadHistoryText(historyFile));
  if (!result.ok()) throw Failure(historyFile + ": " + result.error->Text());
  // This guard matters for the date slices below: with an empty archive, size() - kRecordLength
  // would wrap around.
  if (result.archive.empty()) throw Failure(historyFile + ": nessuna estrazione nel testo");
  // The archive is written before any JSON is built, so a write failure ends the command with no
  // report.
  if (const auto error = WriteFileAtomically(PathFromUtf8(*output), result.archive)) throw Failure(*error);

  // A view avoids copying the archive for the two nine-character date slices: the first from
  // record one, the other from the start of the last record.
  const std::string_view archive = result.archive;
  if (!input.windowTexts) {
    return JsonObject()
        .Add("draws", JsonNumber(static_cast<double>(result.DrawCount())))
        .Text("first_date", ReadableDate(archive.substr(0, 9)), Encoding::Latin1)
        .Text("last_date", ReadableDate(archive.substr(archive.size() - kRecordLength, 9)), Encoding::Latin1)
        .Text("output", *output, Encoding::Utf8)
        .Add("folded", FoldedJson(result.folded, true))
        .Render();
  }
  // The window form keeps the window's names and the dates as stored, with slashes, and with no
  // readable conversion.
  return JsonObject()
      .Add("DrawCount", JsonNumber(static_cast<double>(result.DrawCount())))
      .Text("first", archive.substr(0, 9), Encoding::Latin1)
      .Text("last", archive.substr(archive.size() - kRecordLength, 9), Encoding::Latin1)
      .Text("output", *output, Encoding::Utf8)
      .Add("folded", FoldedJson(result.folded, false))
      .Render();
}

}  // namespace sortilux::cli
