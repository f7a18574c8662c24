// The archive update, from the download to the replaced file, without Qt: the
// decision whether downloaded draws may replace the archive, and the whole update
// that the window's "AGGIORNA" and the tool's update command share. The side effects
// (the transfer, the question to the player, the progress shown) come from the caller.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.hpp"

namespace sortilux {

enum class UpdateVerdict {
  kAccept,             // the new archive may replace the current one
  kRefuse,             // it may not: reason says why
  kAskBeforeChanging,  // it changes draws already held: only with the player's yes
};

struct UpdateCheck {
  UpdateVerdict verdict = UpdateVerdict::kRefuse;
  std::string reason;      // for kRefuse, in Italian
  std::size_t draws = 0;   // draws of the new archive
  bool unchanged = false;  // the new archive equals the current one byte for byte
};

// The question asked when a download changes draws already held.
inline constexpr std::string_view kChangesHeldDrawsQuestion =
    "L'archivio scaricato modifica estrazioni già presenti. Sostituire comunque?";

// Decides whether newBytes may replace currentBytes: refused when newBytes is not a
// valid archive (IsValidArchive), holds more than kMaxArchiveDraws draws, or holds
// fewer draws than the current archive; when its first records differ from the ones
// held, kAskBeforeChanging, or kAccept when force is set.
UpdateCheck ArchiveUpdateCheck(std::string_view newBytes, std::string_view currentBytes, bool force);

// Where an update takes its draws from.
struct UpdateSource {
  enum class Kind {
    kArchive,  // the archive file itself, as a server serves it
    kHistory,  // the official history: a zip holding its text, or the text
  };
  Kind kind = Kind::kArchive;
  std::vector<std::string> urls;  // tried in order until one gives a usable download
};

// The side effects of an update, provided by the window or the tool.
struct UpdateHooks {
  Downloader& downloader;
  TransferProgress progress;            // may be empty
  std::function<bool()> confirmChange;  // the question above; empty: the change is refused
  bool force = false;                   // replace changed draws without asking
};

enum class UpdateResult {
  kUpdated,    // the archive now holds the download (or already did)
  kFailed,     // nothing usable arrived, or it was refused: the archive is as it was
  kDeclined,   // the player kept the draws held
  kCancelled,  // the player cancelled the transfer
};

struct UpdateOutcome {
  UpdateResult result = UpdateResult::kFailed;
  std::string message;       // for kFailed: why, in Italian, naming the addresses or the path
  std::size_t draws = 0;     // draws of the archive after the update
  std::size_t heldDraws = 0;  // draws of the archive before it
  bool unchanged = false;     // for kUpdated: the download was the archive already held
  std::string latestDate;     // for kUpdated: the date text of the archive's latest draw
  bool changedHeld = false;   // for kDeclined, and for kFailed without the question
};

// What an update that succeeded did, in Italian, for the player: "Aggiornato: 3 nuove
// estrazioni, l'ultima è la n. 7368 del 28 ago 2026", or "L'archivio era già
// aggiornato" when nothing changed.
std::string UpdateSummary(const UpdateOutcome& outcome);

// Updates the archive file from the first address of source that gives a complete,
// valid download that ArchiveUpdateCheck accepts (a refusal moves on to the next
// address; the question ends the update either way). The archive is read and replaced
// only when it is a regular file (or missing, in an existing folder), and replaced
// atomically: on any other outcome its bytes stay as they were.
UpdateOutcome UpdateArchiveFile(const std::filesystem::path& archive, const UpdateSource& source, UpdateHooks& hooks);

// The largest download an update takes.
inline constexpr std::size_t kMaxUpdateDownloadBytes = std::size_t{64} << 20;

}  // namespace sortilux
