#include "archive/draw_archive.hpp"
#include "cli/commands/commands.hpp"
#include "cli/json_writer.hpp"
#include "platform/settings.hpp"
#include "update/network_downloader.hpp"

namespace sortilux::cli {

std::string UpdateCommand(CommandLine& line) {
  std::optional<std::string> server;
  CommandInput input = line.Read(0, {}, [&server](const std::string& option, ArgReader& args) {
    if (option != "--server") return false;
    server = args.Value(option);
    return true;
  });
  ProgramState& state = input.state;
  Settings settings = LoadSettings();
  if (server) settings.server = *server;
  const std::filesystem::path target = state.ArchiveFile();
  NetworkDownloader downloader;
  if (!downloader.DownloadFile(settings.ArchiveUrl(), target.string())) {
    throw Failure("Errore durante il download! (" + downloader.LastError() + ")");
  }
  const LatestDraw latest = ReadLatestDraw(target);
  if (!latest.opened) throw Failure("impossibile aprire l'archivio " + target.string());
  state.DrawCount = latest.count;

  if (!input.windowTexts) {
    return JsonObject()
        .Add("draws", JsonNumber(state.DrawCount))
        .Text("message", "Download completato con successo", Encoding::Utf8)
        .Render();
  }
  return JsonObject()
      .Add("DrawCount", JsonNumber(state.DrawCount))
      .Text("message", "Download completato con successo", Encoding::Utf8)
      .Render();
}

}  // namespace sortilux::cli
