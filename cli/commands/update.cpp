/*
 * Runs the update command. It reads the --server, --history and --force options and rejects giving
 * both addresses or an empty one. ChooseSource picks where the draws come from. UpdateArchiveFile
 * then downloads into the program's archive file through a NetworkDownloader. Any result other
 * than kUpdated becomes a Failure. On success the draw count goes into the program state, a
 * summary is noted on the command line, and the count is written as JSON.
 */
#include "cli/commands/commands.hpp"
#include "cli/json_writer.hpp"
#include "platform/settings.hpp"
#include "storage/archive_update.hpp"
#include "update/network_downloader.hpp"

namespace sortilux::cli {

namespace {

struct UpdateOptions {
  std::optional<std::string> server;
  std::optional<std::string> history;
  bool force = false;
};

// Where the draws come from: --server, --history, else the settings (the server when
// one is set, the official history otherwise).
UpdateSource ChooseSource(const UpdateOptions& opt) {
  // Settings are loaded fresh on each call, and --server overrides only this local copy, so the
  // stored settings are left unchanged.
  Settings settings = LoadSettings();
  if (opt.server) settings.server = *opt.server;
  // --history wins over any server; giving both options on the command line was already rejected.
  if (opt.history) return {UpdateSource::Kind::kHistory, {*opt.history}};
  // ArchiveUrl is taken after the override, so "--server X" downloads the archive from X.
  if (!settings.server.empty()) return {UpdateSource::Kind::kArchive, {settings.ArchiveUrl()}};
  return {UpdateSource::Kind::kHistory, settings.historyUrls};
}

}  // namespace

std::string UpdateCommand(CommandLine& line) {
  UpdateOptions opt;
  CommandInput input = line.Read(0, {}, [&opt](const std::string& option, ArgReader& args) {
    if (option == "--server") {
      opt.server = args.Value(option);
    } else if (option == "--history") {
      opt.history = args.Value(option);
    } else if (option == "--force") {
      args.Flag(option, opt.force);
    } else {
      // false lets the command line's own reader deal with the option.
      return false;
    }
    return true;
  });
  if (opt.server && opt.history) throw UsageError("update vuole --server oppure --history, non entrambi");
  // An empty address is rejected, e.g. --server "".
  if ((opt.server && opt.server->empty()) || (opt.history && opt.history->empty())) {
    throw UsageError("update vuole un indirizzo dopo --server o --history");
  }
  ProgramState& state = input.state;
  const std::filesystem::path target = state.ArchiveFile();
  NetworkDownloader downloader;
  UpdateHooks hooks{downloader, {}, {}, opt.force};
  const UpdateOutcome outcome = UpdateArchiveFile(target, ChooseSource(opt), hooks);
  if (outcome.result != UpdateResult::kUpdated) {
    std::string why = outcome.message;
    // changedHeld adds that the target file kept its contents and that --force replaces them.
    if (outcome.changedHeld) why += " (" + target.string() + " non è stato modificato; --force per sostituirle)";
    throw Failure("Errore durante il download! (" + why + ")");
  }
  state.DrawCount = static_cast<double>(outcome.draws);
  line.Note(UpdateSummary(outcome));

  // Only the key of the count differs: "draws" here, "DrawCount" in the window-texts form.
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
