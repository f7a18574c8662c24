#include "archive/draw_archive.hpp"
#include "archive/draw_texts.hpp"
#include "cli/commands/commands.hpp"
#include "cli/json_writer.hpp"
#include "cli/readable.hpp"

namespace sortilux::cli {

std::string InfoCommand(CommandLine& line) {
  CommandInput input = line.Read();
  ProgramState& state = input.state;
  ExistingArchive(state);
  // The main window's start-up: count the draws and show the latest one. With at
  // least one draw the number box's chain shows it again through the draw display,
  // which leaves six blanks before each number; with none, start-up's own four stay.
  const LatestDraw latest = ReadLatestDraw(state.ArchiveFile());
  if (!latest.opened) throw Failure("impossibile aprire l'archivio " + state.ArchiveFile().string());
  state.DrawCount = latest.count;
  // With no draw to read, a blank record stands for the latest one (no numbers, a
  // date of nine blanks), as in the window.
  const DrawRecord record = latest.record.value_or(DrawRecord::Blank());
  LoadDrawNumbers(record, state.DrawNumbers);
  state.CurrentDraw = state.DrawCount.Num();

  if (!input.windowTexts) {
    // The number of draws and the latest one; none in an empty archive.
    const std::int64_t count = RoundHalfEven(state.DrawCount);
    return JsonObject()
        .Add("draws", JsonNumber(static_cast<double>(count)))
        .Add("latest", latest.record ? DrawJson(count, *latest.record, 2) : "null")
        .Render();
  }
  const int blanks = state.DrawCount >= 1 ? kShowDrawBlanks : kStartupBlanks;
  return JsonObject()
      .Add("DrawCount", JsonNumber(state.DrawCount))
      .Add("CurrentDraw", JsonNumber(state.CurrentDraw))
      .Text("TextBOX1", PlainText(state.DrawCount), Encoding::Utf8)
      .Text("Label1", DateCaption(DrawDate(record)), Encoding::Latin1)
      .Add("ruotante", JsonTextList(WheelLabelTexts(state.DrawNumbers, blanks), Encoding::Latin1))
      .Render();
}

}  // namespace sortilux::cli
