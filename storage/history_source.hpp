// The official history of the Lotto draws as published: a zip holding the history text
// (YYYY/MM/DD <TAB> code <TAB> n1 .. n5, see archive/history_import.hpp), or that text
// itself. Turns the downloaded bytes into the new archive.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/history_import.hpp"

namespace sortilux {

// The largest download taken, and the largest history text a zip may expand to.
inline constexpr std::size_t kMaxHistoryDownloadBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxHistoryTextBytes = std::size_t{64} << 20;

// The history text in downloaded bytes: when they are a zip, its entry that holds the
// history (the first entry named *.txt, or the only entry), expanded with libarchive
// and never past kMaxHistoryTextBytes; otherwise the bytes themselves. On failure
// returns nothing and sets error to an Italian message.
std::optional<std::string> HistoryTextFromDownload(std::string_view download, std::string& error);

// The outcome of an update from the history.
struct HistoryUpdate {
  std::string archive;               // the new archive's bytes; empty when refused
  std::optional<std::string> error;  // why the download was refused, in Italian
  std::size_t draws = 0;             // draws of the new archive
  std::size_t currentDraws = 0;      // whole draws of the current archive
  bool changesHeldDraws = false;     // the first currentDraws records differ from the held ones
  bool unchanged = false;            // the new archive equals the current one byte for byte
  std::vector<FoldedWheel> folded;   // wheels the import moved into their draw
  bool ok() const { return !error.has_value(); }
};

// The text shown when the download holds fewer draws than the archive.
inline constexpr std::string_view kFewerDrawsMessage = "l'archivio scaricato ha meno estrazioni di quello attuale";

// Extracts the history from the download and builds the archive with ImportHistory.
// Refused (error set, archive empty): an unreadable or oversized zip, a zip without a
// history text, a text that does not import, fewer draws than currentArchive. When
// the new archive changes draws already held, it is returned with changesHeldDraws set:
// the caller asks the player (or wants --force) before it replaces anything, and
// replaces the file with WriteFileAtomically.
HistoryUpdate ArchiveFromHistoryDownload(std::string_view download, std::string_view currentArchive);

}  // namespace sortilux
