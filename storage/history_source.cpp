/*
 * Turns a downloaded official history, given either as plain text or as a zip holding it, into
 * archive bytes, reading zips from memory with libarchive. HistoryTextFromDownload applies the
 * size caps, and for a zip it makes two passes. ChooseEntry walks every header to pick the entry,
 * then ExpandEntry reopens the zip and expands only that entry, up to kMaxHistoryTextBytes.
 * ArchiveFromHistoryDownload imports the text, validates the resulting archive and compares it
 * with the current one. It reports fewer draws, changed held draws, or identical bytes, and each
 * failure leaves an Italian message.
 */
#include "storage/history_source.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>

#include "archive/draw_archive.hpp"

namespace sortilux {

namespace {

struct ArchiveCloser {
  // archive_read_free runs when a ZipReader goes out of scope, so every early return releases the
  // reader.
  void operator()(archive* a) const { archive_read_free(a); }
};
using ZipReader = std::unique_ptr<archive, ArchiveCloser>;

// Whole mebibytes, found by shifting 20 bits and rounding down: 64 << 20 bytes prints "64 MiB".
std::string MiB(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// A zip without entries is its end record alone.
constexpr std::size_t kEmptyZipBytes = 22;

// Only the two-letter prefix is tested, on at least 4 bytes. Anything else is taken as plain text,
// and a body that starts this way without being a zip fails later in ChooseEntry.
bool LooksLikeZip(std::string_view bytes) { return bytes.size() >= 4 && bytes.substr(0, 2) == "PK"; }

ZipReader OpenZip(std::string_view bytes, std::string& error) {
  ZipReader reader(archive_read_new());
  if (!reader) {
    error = "memoria insufficiente per leggere lo zip";
    return nullptr;
  }
  // Only the zip format is enabled, so any other archive format fails to open.
  archive_read_support_format_zip(reader.get());
  if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
    error = "lo zip scaricato è danneggiato";
    return nullptr;
  }
  return reader;
}

std::string Damaged(archive* reader) {
  const char* why = archive_error_string(reader);
  // libarchive's own explanation is added in brackets when it gives one.
  return std::string("lo zip scaricato è danneggiato") + (why ? std::string(" (") + why + ")" : std::string());
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  return s;
}

// A file the archivers of other systems add beside the real ones ("__MACOSX/._x.txt").
bool IsSideFile(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  // For example, "__MACOSX/x.txt" and "docs/._x.txt" are side files, while "docs/x.txt" is not.
  return name.rfind("__MACOSX/", 0) == 0 || base.rfind("._", 0) == 0;
}

// The position (0-based, among all entries) of the entry that holds the history.
std::optional<std::size_t> ChooseEntry(std::string_view zip, std::string& error) {
  ZipReader reader = OpenZip(zip, error);
  if (!reader) return std::nullopt;
  std::optional<std::size_t> firstText, onlyFile;
  std::size_t files = 0, entries = 0;
  archive_entry* entry = nullptr;
  // index counts every entry, directories included, because ExpandEntry reaches the chosen entry
  // by reading the same number of headers.
  for (std::size_t index = 0;; ++index) {
    const int status = archive_read_next_header(reader.get(), &entry);
    if (status == ARCHIVE_EOF) break;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      error = Damaged(reader.get());
      return std::nullopt;
    }
    ++entries;
    const char* rawName = archive_entry_pathname(entry);
    const std::string name = rawName ? rawName : "";
    if (archive_entry_filetype(entry) == AE_IFREG && !IsSideFile(name)) {
      ++files;
      // onlyFile ends up as the last regular entry, which matters only when there is exactly one.
      onlyFile = index;
      const std::string lower = Lower(name);
      // The first ".txt" name wins, matched without regard to case. A name must come before the
      // extension, so ".txt" alone does not match.
      if (!firstText && lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".txt") == 0) firstText = index;
    }
    // The entry's data is skipped so the next header can be read, and a failure here counts as
    // damage.
    if (archive_read_data_skip(reader.get()) != ARCHIVE_OK) {
      error = Damaged(reader.get());
      return std::nullopt;
    }
  }
  // The order of preference is the first .txt entry, then the single file of any name, then an
  // error.
  if (firstText) return firstText;
  if (files == 1) return onlyFile;
  // A 22-byte zip with no entries is a real empty zip and gets the "no history" message. A longer
  // one that lists nothing is reported as damaged.
  if (entries == 0 && zip.size() > kEmptyZipBytes) {
    // Bytes that start as a zip but list nothing: not a zip at all.
    error = Damaged(reader.get());
    return std::nullopt;
  }
  error = "lo zip scaricato non contiene lo storico delle estrazioni (un file .txt)";
  return std::nullopt;
}

std::optional<std::string> ExpandEntry(std::string_view zip, std::size_t wanted, std::string& error) {
  ZipReader reader = OpenZip(zip, error);
  if (!reader) return std::nullopt;
  archive_entry* entry = nullptr;
  // wanted + 1 headers are read so that entry ends on the chosen one; for example, wanted 2 reads
  // headers 0, 1 and 2.
  for (std::size_t index = 0; index <= wanted; ++index) {
    const int status = archive_read_next_header(reader.get(), &entry);
    // Here ARCHIVE_EOF also counts as damage, because the zip no longer reaches the entry that
    // ChooseEntry found.
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      error = Damaged(reader.get());
      return std::nullopt;
    }
  }
  const std::string tooLarge =
      "lo storico nello zip supera " + MiB(kMaxHistoryTextBytes) + " una volta estratto: rifiutato";
  // A declared size over the cap refuses the entry before anything is expanded. When no size is
  // declared, only the check inside the loop applies.
  if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > static_cast<la_int64_t>(kMaxHistoryTextBytes)) {
    error = tooLarge;
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const la_ssize_t got = archive_read_data(reader.get(), buffer, sizeof buffer);
    if (got == 0) break;
    // A negative count is a libarchive error, such as a failed check of the entry's data.
    if (got < 0) {
      error = Damaged(reader.get());
      return std::nullopt;
    }
    // Stop as soon as the cap is passed, whatever the entry's header claims.
    if (text.size() + static_cast<std::size_t>(got) > kMaxHistoryTextBytes) {
      error = tooLarge;
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

}  // namespace

std::optional<std::string> HistoryTextFromDownload(std::string_view download, std::string& error) {
  // The checks run in order: the downloaded size cap, then emptiness, then the kind. Plain text
  // must fit within kMaxHistoryTextBytes as it is, while a zip is bounded when its entry is
  // expanded.
  if (download.size() > kMaxHistoryDownloadBytes) {
    error = "il file scaricato supera " + MiB(kMaxHistoryDownloadBytes) + ": rifiutato";
    return std::nullopt;
  }
  if (download.empty()) {
    error = "il file scaricato è vuoto";
    return std::nullopt;
  }
  if (!LooksLikeZip(download)) {
    if (download.size() > kMaxHistoryTextBytes) {
      error = "lo storico supera " + MiB(kMaxHistoryTextBytes) + ": rifiutato";
      return std::nullopt;
    }
    return std::string(download);
  }
  const auto entry = ChooseEntry(download, error);
  if (!entry) return std::nullopt;
  return ExpandEntry(download, *entry, error);
}

HistoryUpdate ArchiveFromHistoryDownload(std::string_view download, std::string_view currentArchive) {
  HistoryUpdate update;
  // currentDraws is set before any check, so it is reported even when there is an error.
  update.currentDraws = currentArchive.size() / kRecordLength;
  std::string error;
  auto text = HistoryTextFromDownload(download, error);
  if (!text) {
    update.error = error;
    return update;
  }
  HistoryImport imported = ImportHistory(*text);
  // The history text is freed here, since only the imported archive is needed from this point on.
  text.reset();
  if (!imported.ok()) {
    update.error = "lo storico scaricato non è valido: " + imported.error->Text();
    return update;
  }
  if (!IsValidArchive(imported.archive)) {
    update.error = "lo storico scaricato non dà un archivio valido";
    return update;
  }
  update.draws = imported.DrawCount();
  // A history shorter than the current archive is refused with the same message ArchiveUpdateCheck
  // uses.
  if (update.draws < update.currentDraws) {
    update.error = std::string(kFewerDrawsMessage);
    return update;
  }
  const std::size_t held = update.currentDraws * kRecordLength;
  // Only the first held bytes are compared, so draws added after the held ones do not count as a
  // change.
  update.changesHeldDraws = imported.archive.compare(0, held, currentArchive.substr(0, held)) != 0;
  update.unchanged = imported.archive == currentArchive;
  update.archive = std::move(imported.archive);
  update.folded = std::move(imported.folded);
  return update;
}

}  // namespace sortilux
