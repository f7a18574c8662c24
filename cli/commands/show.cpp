/*
 * Shows one draw of the archive chosen by its number, either as draw JSON or as the window's date
 * caption and wheel label texts. The archive is opened and counted first, so the number is checked
 * against 1..count before the record is read.
 */
#include "archive/draw_archive.hpp"
#include "archive/draw_texts.hpp"
#include "cli/commands/commands.hpp"
#include "cli/json_writer.hpp"
#include "cli/readable.hpp"

namespace sortilux::cli {

std::string ShowCommand(CommandLine& line) {
  CommandInput input = line.Read(1, "show vuole il numero dell'estrazione");
  const std::int64_t n = WholeNumber("show", input.positional[0]);
  ProgramState& state = input.state;
  ExistingArchive(state);
  DrawArchive archive(state.ArchiveFile());
  if (!archive.OpenArchive()) throw Failure("impossibile aprire l'archivio " + state.ArchiveFile().string());
  state.DrawCount = archive.CountDraws();
  // The stored count is rounded half-to-even to an integer to bound the valid draw numbers.
  const auto count = RoundHalfEven(state.DrawCount);
  if (n < 1 || n > count) {
    throw Failure("l'estrazione " + std::to_string(n) + " non è nell'archivio (1.." + std::to_string(count) + ")");
  }
  const auto record = archive.ReadDrawRecord(n);
  // The archive is closed before the read result is checked, so a failed read still closes it.
  archive.CloseArchive();
  if (!record) throw Failure("impossibile leggere l'estrazione " + std::to_string(n));
  if (!input.windowTexts) return DrawJson(n, *record, 0);
  // Only the window form loads the numbers into the program state.
  LoadDrawNumbers(*record, state.DrawNumbers);

  return JsonObject()
      .Text("Label1", DateCaption(DrawDate(*record)), Encoding::Latin1)
      .Add("ruotante", JsonTextList(WheelLabelTexts(state.DrawNumbers, kShowDrawBlanks), Encoding::Latin1))
      .Render();
}

}  // namespace sortilux::cli
