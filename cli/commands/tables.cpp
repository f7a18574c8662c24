#include "cli/commands/commands.hpp"
#include "cli/json_writer.hpp"
#include "tables/tables_core.hpp"

namespace sortilux::cli {

std::string TablesCommand(CommandLine& line) {
  CommandInput input = line.Read();
  input.state.LineBreak = "\r\n";  // set by the main window's start-up before any other window opens
  const ReferenceTables t = FillTables(input.state, input.separators);
  return JsonObject()
      .Text("Label1", t.payoutText, Encoding::Utf8)
      .Add("Grid1", JsonRows(t.grid1, Encoding::Utf8))
      .Add("Grid2", JsonRows(t.grid2, Encoding::Utf8))
      .Render();
}

}  // namespace sortilux::cli
