/*
 * Decides whether downloaded draws may replace the archive file, and carries out that replacement.
 * UpdateArchiveFile reads the current archive once through CurrentArchive, then tries each address
 * of the source in order. For each one it fetches the download, requires a confirmed end unless
 * the body is a history zip, turns the body into archive bytes with NewArchive, and has
 * ArchiveUpdateCheck judge them. The first download that passes ends the loop, asking the player
 * first when held draws would change. Refusals from each address are joined into one message, and
 * UpdateSummary turns a successful outcome into text for the player.
 */
#include "storage/archive_update.hpp"

#include <cerrno>
#include <optional>

#include <algorithm>

#include "archive/draw_archive.hpp"
#include "archive/draw_texts.hpp"
#include "archive/history_import.hpp"
#include "storage/data_location.hpp"
#include "storage/history_source.hpp"
#include "platform/system.hpp"

namespace sortilux {

namespace fs = std::filesystem;

UpdateCheck ArchiveUpdateCheck(std::string_view newBytes, std::string_view currentBytes, bool force) {
  UpdateCheck check;
  if (newBytes.empty()) {
    check.reason = "il file scaricato è vuoto";
    return check;
  }
  if (!IsValidArchive(newBytes)) {
    check.reason = "il file scaricato non è un archivio delle estrazioni";
    return check;
  }
  // The integer division counts whole records only.
  check.draws = newBytes.size() / kRecordLength;
  if (check.draws > static_cast<std::size_t>(kMaxArchiveDraws)) {
    check.reason = "il file scaricato ha più di un milione di estrazioni";
    return check;
  }
  // Held draws are counted the same way. A missing archive arrives as empty bytes, which gives 0
  // held draws and an empty prefix to compare, so a first valid download is accepted.
  const std::size_t held = currentBytes.size() / kRecordLength;
  if (check.draws < held) {
    check.reason = std::string(kFewerDrawsMessage);
    return check;
  }
  const std::size_t heldBytes = held * kRecordLength;
  // Only the first held records are compared, so appended draws never count as a change. For
  // example, with 7365 held and 7368 downloaded, the first 7365 records are compared and the 3 new
  // ones are simply added.
  const bool changesHeld = newBytes.substr(0, heldBytes) != currentBytes.substr(0, heldBytes);
  check.unchanged = newBytes == currentBytes;
  // Every early return above keeps the default verdict kRefuse. Here force turns a change to held
  // draws into kAccept.
  check.verdict = changesHeld && !force ? UpdateVerdict::kAskBeforeChanging : UpdateVerdict::kAccept;
  return check;
}

namespace {

// The current archive's bytes: empty when there is no file yet; nothing (and error
// set) when the path holds something that is not a regular file, or it is unreadable.
std::optional<std::string> CurrentArchive(const fs::path& archive, std::string& error) {
  // A missing file is accepted only when its folder exists, so the later atomic write has a place
  // to go. A bare file name checks the working directory.
  if (KindOfFile(archive) == FileKind::kMissing) {
    std::error_code ec;
    const fs::path folder = archive.has_parent_path() ? archive.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
      error = "la cartella " + folder.string() + " non esiste";
      return std::nullopt;
    }
    return std::string();
  }
  // A path holding anything other than a regular file is refused inside ReadRegularFile.
  return ReadRegularFile(archive, kMaxArchiveBytes, error);
}

// The new archive made of one download, or nothing (and why).
std::optional<std::string> NewArchive(const UpdateSource& source, std::string download, std::string_view current,
                                      std::string& error) {
  // An archive download is passed on as it is, and ArchiveUpdateCheck judges it afterwards. A
  // history download also gets the current bytes, so the import can refuse a history with fewer
  // draws.
  if (source.kind == UpdateSource::Kind::kArchive) return download;
  HistoryUpdate update = ArchiveFromHistoryDownload(download, current);
  if (!update.ok()) {
    error = *update.error;
    return std::nullopt;
  }
  return std::move(update.archive);
}

}  // namespace

UpdateOutcome UpdateArchiveFile(const fs::path& archive, const UpdateSource& source, UpdateHooks& hooks) {
  UpdateOutcome outcome;
  std::string error;
  // The current archive is read once, before any transfer. Every address is judged against these
  // same bytes, and heldDraws is reported from them.
  const std::optional<std::string> current = CurrentArchive(archive, error);
  if (!current) {
    outcome.message = error;
    return outcome;
  }
  std::string reasons;  // one "address: reason" for each address that gave nothing usable
  // Reasons are joined with "; " so that the final message names each address tried, e.g. "a: x;
  // b: y".
  const auto refused = [&reasons](const std::string& url, const std::string& why) {
    reasons += (reasons.empty() ? "" : "; ") + url + ": " + why;
  };
  for (const std::string& url : source.urls) {
    Download download = hooks.downloader.Fetch(url, kMaxUpdateDownloadBytes, hooks.progress);
    // A cancellation stops the whole update, and no later address is tried.
    if (download.cancelled) {
      outcome.result = UpdateResult::kCancelled;
      return outcome;
    }
    if (!download.ok()) {
      refused(url, download.error);
      continue;
    }
    // A zip proves its own end (its directory closes it, every entry carries a CRC); any
    // other body whose end the transfer could not confirm might be cut short.
    const bool zip = download.bytes.starts_with("PK\x03\x04");
    // Only a history zip is exempt. An archive download, or a plain-text history, whose end was
    // not confirmed is refused even if it looks complete.
    if (download.endUnconfirmed && !(source.kind == UpdateSource::Kind::kHistory && zip)) {
      refused(url, "il server non ha indicato la lunghezza del file: impossibile sapere se è arrivato intero");
      continue;
    }
    const std::optional<std::string> bytes = NewArchive(source, std::move(download.bytes), *current, error);
    if (!bytes) {
      refused(url, error);
      continue;
    }
    const UpdateCheck check = ArchiveUpdateCheck(*bytes, *current, hooks.force);
    if (check.verdict == UpdateVerdict::kRefuse) {
      refused(url, check.reason);
      continue;
    }
    // The question ends the update whichever way it goes. With no hook the result is kFailed with
    // changedHeld set; a no gives kDeclined. Neither case tries the next address.
    if (check.verdict == UpdateVerdict::kAskBeforeChanging) {
      outcome.changedHeld = true;
      if (!hooks.confirmChange) {
        outcome.message = "l'archivio scaricato modifica estrazioni già presenti";
        return outcome;
      }
      if (!hooks.confirmChange()) {
        outcome.result = UpdateResult::kDeclined;
        return outcome;
      }
    }
    // Identical bytes skip the write but are still reported as kUpdated, with unchanged set.
    if (!check.unchanged) {
      if (auto failed = WriteFileAtomically(archive, *bytes)) {
        outcome.message = *failed;
        return outcome;
      }
    }
    outcome.result = UpdateResult::kUpdated;
    outcome.draws = check.draws;
    outcome.heldDraws = current->size() / kRecordLength;
    outcome.unchanged = check.unchanged;
    // latestDate is the first 9 bytes of the last record.
    outcome.latestDate = bytes->substr((check.draws - 1) * kRecordLength, 9);
    return outcome;
  }
  // When every address was refused, result stays kFailed and the joined reasons become the
  // message.
  outcome.message = source.urls.empty() ? "nessun indirizzo da cui scaricare" : reasons;
  return outcome;
}

std::string UpdateSummary(const UpdateOutcome& outcome) {
  if (outcome.unchanged) return "L'archivio era già aggiornato";
  // std::min keeps the subtraction from wrapping if heldDraws were ever larger than draws. For
  // example, 7368 draws over 7365 held gives 3: "Aggiornato: 3 nuove estrazioni".
  const std::size_t added = outcome.draws - std::min(outcome.draws, outcome.heldDraws);
  std::string text = "Aggiornato: " + std::to_string(added) +
                     (added == 1 ? " nuova estrazione" : " nuove estrazioni");
  // The number shown is the archive's draw count, so the latest draw is numbered by its position.
  if (outcome.draws > 0) {
    text += ", l'ultima è la n. " + std::to_string(outcome.draws);
    // A stored date that is not a day's date (never in an official archive) is left out.
    if (IsoDate(outcome.latestDate)) text += " del " + SpacedDate(outcome.latestDate);
  }
  return text;
}

}  // namespace sortilux
