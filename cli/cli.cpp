#include "cli/cli.hpp"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "archive/draw_archive.hpp"
#include "archive/draw_texts.hpp"
#include "archive/history_import.hpp"
#include "archive/numbers.hpp"
#include "archive/program_state.hpp"
#include "forecast/forecast_window_logic.hpp"
#include "forecast/methods/forecast_engine.hpp"
#include "platform/settings.hpp"
#include "tables/tables_core.hpp"
#include "update/network_downloader.hpp"

namespace sortilux::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "Uso: sortilux-cli [--archive PERCORSO] [--locale NOME] COMANDO ...\n"
    "\n"
    "Comandi:\n"
    "  info                        la finestra principale dopo l'avvio (ultima estrazione)\n"
    "  show N                      l'estrazione N come la mostra la tabella delle ruote\n"
    "  forecast --method TESTO [--wheel TESTO] [--from N] [--to M] [--check]\n"
    "           [--format json|csv]\n"
    "                              previsioni (VERTIBILI o MAGIC) ed eventuale CONTROLLO\n"
    "  tables                      le tre tabelle dei Prontuari\n"
    "  calc --stakes S0 S1 S2 S3 S4 --n N --h H [--determinata] [--all-wheels]\n"
    "                              calcolo delle vincite\n"
    "  import STORICO.txt --output PERCORSO\n"
    "                              costruisce un archivio dal testo ufficiale delle estrazioni\n"
    "  update [--server URL]       aggiorna l'archivio scaricandolo dal server\n"
    "\n"
    "Opzioni generali:\n"
    "  --archive PERCORSO          archivio da usare (predefinito: dati/estraz05 accanto al programma)\n"
    "  --locale NOME               separatori regionali, per esempio it_IT (predefinito: quelli\n"
    "                              del sistema)\n"
    "  --help                      questo aiuto\n"
    "\n"
    "Uscita: JSON su stdout (CSV per forecast --format csv). Codici di uscita: 0 riuscito,\n"
    "1 errore, 2 uso scorretto.\n";

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The options every command accepts, and what the command line asked for.
struct Globals {
  std::optional<std::string> archive;
  std::optional<std::string> locale;
};

// Walks the arguments of one command: named options ("--name VALUE" or
// "--name=VALUE"), flags and positional values, with the global options allowed
// anywhere.
class ArgReader {
 public:
  ArgReader(const std::vector<std::string>& args, std::size_t from, Globals& globals)
      : args_(args), pos_(from), globals_(globals) {}

  bool Done() const { return pos_ >= args_.size(); }
  std::size_t Pos() const { return pos_; }

  // The next argument as an option name (with any "=value" split off), or nothing
  // when it is a positional value.
  std::optional<std::string> NextOption() {
    inlineValue_.reset();
    const std::string& a = args_[pos_];
    if (a != "-h" && (a.size() < 3 || a.compare(0, 2, "--") != 0)) return std::nullopt;
    ++pos_;
    const std::size_t eq = a.find('=');
    if (eq != std::string::npos) {
      inlineValue_ = a.substr(eq + 1);
      return a.substr(0, eq);
    }
    return a;
  }
  std::string Positional() { return args_[pos_++]; }

  std::string Value(const std::string& option) {
    if (inlineValue_) {
      std::string v = *inlineValue_;
      inlineValue_.reset();
      return v;
    }
    if (pos_ >= args_.size()) throw UsageError(option + " richiede un valore");
    return args_[pos_++];
  }
  // Values taken verbatim, even when they start with "-" (a negative stake).
  std::vector<std::string> Values(const std::string& option, std::size_t count) {
    if (inlineValue_) throw UsageError(option + " richiede " + std::to_string(count) + " valori separati da spazi");
    if (args_.size() - pos_ < count) {
      throw UsageError(option + " richiede " + std::to_string(count) + " valori");
    }
    std::vector<std::string> v(args_.begin() + static_cast<std::ptrdiff_t>(pos_),
                               args_.begin() + static_cast<std::ptrdiff_t>(pos_ + count));
    pos_ += count;
    return v;
  }
  void NoValue(const std::string& option) {
    if (inlineValue_) throw UsageError(option + " non accetta un valore");
  }

  // Handles a global option; false when the option is not one.
  bool Global(const std::string& option) {
    if (option == "--archive") {
      globals_.archive = Value(option);
      if (globals_.archive->empty()) throw UsageError("--archive vuole un percorso");
      return true;
    }
    if (option == "--locale") {
      globals_.locale = Value(option);
      return true;
    }
    return false;
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t pos_;
  Globals& globals_;
  std::optional<std::string> inlineValue_;
};

[[noreturn]] void UnknownOption(const std::string& command, const std::string& option) {
  throw UsageError("opzione sconosciuta per " + command + ": " + option);
}

std::int64_t WholeNumber(const std::string& option, const std::string& text) {
  std::int64_t v = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (!text.empty() && text[0] == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end != last || first == last) {
    throw UsageError(option + " vuole un numero intero, non \"" + text + "\"");
  }
  return v;
}

Separators LocaleSeparators(const std::optional<std::string>& name) {
  QLocale locale = QLocale::system();
  if (name) {
    locale = QLocale(QString::fromStdString(*name));
    const bool asksForC = *name == "C" || *name == "POSIX";
    if (locale == QLocale::c() && !asksForC) throw UsageError("locale sconosciuta: " + *name);
  }
  return Separators{locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

// The archive a command reads: it must exist (the tool never creates an empty one).
fs::path ExistingArchive(const ProgramState& state) {
  const fs::path path = state.ArchiveFile();
  std::error_code ec;
  if (!fs::exists(path, ec)) throw Failure("archivio non trovato: " + path.string());
  if (!fs::is_regular_file(path, ec)) throw Failure("l'archivio non è un file: " + path.string());
  return path;
}

// ---- output ------------------------------------------------------------------
//
// JSON is written by hand, in the order of the program's own names and with one
// forecast line or grid row per output line, straight into one string: a forecast
// over the whole archive has about 100,000 lines.

// Texts from the archive (dates, and the grid cells that hold them) are single-byte
// text shown as Latin-1; texts built with the regional separators are UTF-8.
void AppendLatin1AsUtf8(std::string& out, std::string_view latin1) {
  for (char ch : latin1) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

enum class Encoding { Latin1, Utf8 };

void AppendJsonString(std::string& out, std::string_view text, Encoding encoding) {
  out.push_back('"');
  std::size_t plain = 0;  // start of the run of characters taken as they are
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool special = c == '"' || c == '\\' || c < 0x20 || c == 0x7F || (c >= 0x80 && encoding == Encoding::Latin1);
    if (!special) continue;
    out.append(text, plain, i - plain);
    plain = i + 1;
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c >= 0x80) {
      AppendLatin1AsUtf8(out, text.substr(i, 1));
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "\\u%04x", c);
      out += b;
    }
  }
  out.append(text, plain, text.size() - plain);
  out.push_back('"');
}

std::string JsonString(std::string_view text, Encoding encoding) {
  std::string s;
  AppendJsonString(s, text, encoding);
  return s;
}

std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  char b[32];
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(b, sizeof b, "%.0f", v);
  } else {
    std::snprintf(b, sizeof b, "%.17g", v);
  }
  return b;
}

// An empty program value ("not assigned yet") is null.
std::string JsonNumber(const Value& v) { return v.IsEmpty() ? "null" : JsonNumber(v.Num()); }

// Builds an object field by field. A value is a JSON text, or a writer that appends
// its JSON text straight to the output (the forecast lines, which are large).
class JsonObject {
 public:
  using Writer = std::function<void(std::string&)>;

  JsonObject& Add(std::string_view key, std::string json) {
    return AddWritten(key, [json = std::move(json)](std::string& out) { out += json; });
  }
  JsonObject& AddWritten(std::string_view key, Writer write) {
    fields_.emplace_back(std::string(key), std::move(write));
    return *this;
  }
  JsonObject& Text(std::string_view key, std::string_view text, Encoding encoding) {
    return Add(key, JsonString(text, encoding));
  }

  // indent: the indentation of the object's own braces; a top-level object (0) ends
  // with a line break.
  void RenderTo(std::string& out, int indent = 0) const {
    const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    out += "{";
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      out += i == 0 ? "\n" : ",\n";
      out += pad;
      AppendJsonString(out, fields_[i].first, Encoding::Utf8);
      out += ": ";
      fields_[i].second(out);
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
    if (indent == 0) out += "\n";
  }
  std::string Render(int indent = 0) const {
    std::string out;
    RenderTo(out, indent);
    return out;
  }

 private:
  std::vector<std::pair<std::string, Writer>> fields_;
};

// A list of JSON texts, one per line, inside a field of a top-level object.
std::string JsonList(const std::vector<std::string>& items) {
  if (items.empty()) return "[]";
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    out += items[i];
  }
  return out + "\n  ]";
}

// A row of cell texts on one line: ["a", "b"].
template <typename Cells>
void AppendJsonRow(std::string& out, const Cells& cells, Encoding encoding) {
  out.push_back('[');
  bool first = true;
  for (const auto& cell : cells) {
    if (!first) out += ", ";
    first = false;
    AppendJsonString(out, cell, encoding);
  }
  out.push_back(']');
}

std::string JsonRows(const GridTexts& grid, Encoding encoding) {
  std::vector<std::string> rows;
  rows.reserve(grid.size());
  for (const auto& row : grid) {
    std::string r;
    AppendJsonRow(r, row, encoding);
    rows.push_back(std::move(r));
  }
  return JsonList(rows);
}

std::string WheelLabelsJson(const std::array<std::string, kWheelCount>& labels) {
  std::vector<std::string> items;
  for (const auto& l : labels) items.push_back(JsonString(l, Encoding::Latin1));
  return JsonList(items);
}

// ---- info, show -------------------------------------------------------------

std::string Info(ProgramState& state) {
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

  return JsonObject()
      .Add("DrawCount", JsonNumber(state.DrawCount))
      .Add("CurrentDraw", JsonNumber(state.CurrentDraw))
      .Text("TextBOX1", PlainText(state.DrawCount), Encoding::Utf8)
      .Text("Label1", DateCaption(DrawDate(record)), Encoding::Latin1)
      .Add("ruotante",
           WheelLabelsJson(WheelLabelTexts(state.DrawNumbers, state.DrawCount >= 1 ? kShowDrawBlanks : kStartupBlanks)))
      .Render();
}

std::string Show(ProgramState& state, std::int64_t n) {
  ExistingArchive(state);
  DrawArchive archive(state.ArchiveFile());
  if (!archive.OpenArchive()) throw Failure("impossibile aprire l'archivio " + state.ArchiveFile().string());
  state.DrawCount = archive.CountDraws();
  const auto count = RoundHalfEven(state.DrawCount);
  if (n < 1 || n > count) {
    throw Failure("l'estrazione " + std::to_string(n) + " non è nell'archivio (1.." + std::to_string(count) + ")");
  }
  const auto record = archive.ReadDrawRecord(n);
  archive.CloseArchive();
  if (!record) throw Failure("impossibile leggere l'estrazione " + std::to_string(n));
  LoadDrawNumbers(*record, state.DrawNumbers);

  return JsonObject()
      .Text("Label1", DateCaption(DrawDate(*record)), Encoding::Latin1)
      .Add("ruotante", WheelLabelsJson(WheelLabelTexts(state.DrawNumbers, kShowDrawBlanks)))
      .Render();
}

// ---- forecast ---------------------------------------------------------------

struct ForecastOptions {
  std::optional<std::string> method;
  std::string wheel = "BARI";
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;
  bool check = false;
  bool csv = false;
};

// One CSV field (RFC 4180): quoted when it holds a comma, a quote or a line break.
void AppendCsvField(std::string& out, std::string_view cell) {
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
    AppendLatin1AsUtf8(out, cell);
    return;
  }
  out.push_back('"');
  for (char c : cell) {
    if (c == '"') out.push_back('"');
    AppendLatin1AsUtf8(out, std::string_view(&c, 1));
  }
  out.push_back('"');
}

std::string Forecast(ProgramState& state, const ForecastOptions& opt, const Separators& sep) {
  ExistingArchive(state);
  // A freshly opened forecast window: its load handler, the range bars when asked,
  // the wheel selector's text, then the pick in the method selector.
  FlexGrid work = MakeForecastGrid();
  FlexGrid result = MakeForecastGrid();
  ForecastGrids grids{work, result};
  const ForecastWindowView view = LoadForecastWindow(state, grids);
  const auto barCheck = [&](const char* option, std::int64_t v) {
    if (v < 0 || v > view.load.barMaximum) {
      throw Failure(std::string(option) + " " + std::to_string(v) + " fuori dall'intervallo 0.." +
                    std::to_string(view.load.barMaximum));
    }
    return static_cast<int>(v);
  };
  if (opt.from) RangeFromChanged(state, barCheck("--from", *opt.from));
  if (opt.to) RangeToChanged(state, barCheck("--to", *opt.to));
  RunForecast(state, grids, *opt.method, opt.wheel);
  std::optional<CheckOutcome> check;
  if (opt.check) check = CheckForecasts(state, grids, sep);

  const int lines = static_cast<int>(RoundHalfEven(state.ForecastRowCount));
  constexpr int kLineColumns = 19;  // columns 0 to 18
  if (opt.csv) {
    std::string csv;
    for (int r = 1; r <= lines; ++r) {
      for (int c = 0; c < kLineColumns; ++c) {
        if (c > 0) csv += ',';
        AppendCsvField(csv, result.TextAt(r, c));
      }
      csv += "\r\n";
    }
    return csv;
  }

  const auto writeLines = [&](std::string& out) {
    std::array<std::string_view, kLineColumns> cells;
    out += "[";
    for (int r = 1; r <= lines; ++r) {
      for (int c = 0; c < kLineColumns; ++c) cells[c] = result.TextAt(r, c);
      out += r == 1 ? "\n    " : ",\n    ";
      AppendJsonRow(out, cells, Encoding::Latin1);
    }
    out += lines > 0 ? "\n  ]" : "]";
  };

  JsonObject o;
  o.Add("DrawCount", JsonNumber(state.DrawCount))
      .Add("RangeFrom", JsonNumber(state.RangeFrom))
      .Add("RangeTo", JsonNumber(state.RangeTo))
      .Add("MethodCode", JsonNumber(state.MethodCode))
      .Add("ForecastRowCount", JsonNumber(state.ForecastRowCount))
      .Add("SelectedWheel", JsonNumber(state.SelectedWheel))
      .Add("work_rows", JsonNumber(work.Rows()))
      .Add("result_rows", JsonNumber(result.Rows()))
      .AddWritten("lines", writeLines);
  if (check) {
    o.Add("check", JsonObject()
                       .Text("Label10", check->played, Encoding::Utf8)
                       .Text("Label8", check->won, Encoding::Utf8)
                       .Text("Label11", check->percent, Encoding::Utf8)
                       .Render(2));
  }
  std::string json;
  json.reserve(static_cast<std::size_t>(lines) * 128 + 1024);  // a line takes about 100 bytes
  o.RenderTo(json);
  return json;
}

// ---- tables, calc -------------------------------------------------------------

std::string Tables(ProgramState& state, const Separators& sep) {
  state.LineBreak = "\r\n";  // set by the main window's start-up before any other window opens
  const ReferenceTables t = FillTables(state, sep);
  return JsonObject()
      .Text("Label1", t.payoutText, Encoding::Utf8)
      .Add("Grid1", JsonRows(t.grid1, Encoding::Utf8))
      .Add("Grid2", JsonRows(t.grid2, Encoding::Utf8))
      .Render();
}

struct CalcOptions {
  std::optional<std::vector<std::string>> stakes;
  std::optional<std::int64_t> n;
  std::optional<std::int64_t> h;
  bool determinata = false;
  bool allWheels = false;
};

std::string Calc(ProgramState& state, const CalcOptions& opt, const Separators& sep) {
  CalculatorInput in;
  for (std::size_t i = 0; i < in.stakes.size(); ++i) in.stakes[i] = (*opt.stakes)[i];
  // The counts go through the selectors: 1 to 10, hit never above played.
  const auto clampInt = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -1000, 1000)); };
  const auto [n, h] = SelectCounts(clampInt(*opt.n), clampInt(*opt.h));
  in.playedCaption = std::to_string(n);
  in.hitCaption = std::to_string(h);
  in.determinata = opt.determinata;
  in.allWheels = opt.allWheels;
  const CalculatorResult r = ComputeWinnings(in, state, sep);
  if (!r.ok) throw Failure(kOverflowMessage);

  JsonObject o;
  for (int k = 0; k < 5; ++k) o.Text("Label4(" + std::to_string(k) + ")", r.output.wins[k], Encoding::Utf8);
  o.Text("Label6", r.output.totalStake, Encoding::Utf8)
      .Text("Label5(0)", r.output.grossTotal, Encoding::Utf8)
      .Text("Label5(1)", r.output.netTotal, Encoding::Utf8)
      .Text("Label2", in.playedCaption, Encoding::Utf8)
      .Text("Label3", in.hitCaption, Encoding::Utf8);
  return o.Render();
}

// ---- import, update -----------------------------------------------------------

std::string Import(const std::string& historyFile, const std::string& output) {
  std::ifstream in(historyFile, std::ios::binary);
  if (!in) throw Failure("impossibile leggere " + historyFile);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw Failure("impossibile leggere " + historyFile);

  const HistoryImport result = ImportHistory(text.str());
  if (!result.ok()) throw Failure(historyFile + ": " + result.error->Text());
  if (const auto error = WriteFileAtomically(output, result.archive)) throw Failure(*error);

  std::vector<std::string> folded;
  for (const auto& f : result.folded) {
    folded.push_back("{\"wheel\": " + JsonString(f.wheel, Encoding::Utf8) + ", \"from\": " +
                     JsonString(f.from, Encoding::Utf8) + ", \"into\": " + JsonString(f.into, Encoding::Utf8) + "}");
  }
  return JsonObject()
      .Add("DrawCount", JsonNumber(static_cast<double>(result.DrawCount())))
      .Text("first", std::string_view(result.archive).substr(0, 9), Encoding::Latin1)
      .Text("last", std::string_view(result.archive).substr(result.archive.size() - kRecordLength, 9), Encoding::Latin1)
      .Text("output", output, Encoding::Utf8)
      .Add("folded", JsonList(folded))
      .Render();
}

std::string Update(ProgramState& state, const std::optional<std::string>& server) {
  Settings settings = LoadSettings();
  if (server) settings.server = *server;
  const fs::path target = state.ArchiveFile();
  NetworkDownloader downloader;
  if (!downloader.DownloadFile(settings.ArchiveUrl(), target.string())) {
    throw Failure("Errore durante il download! (" + downloader.LastError() + ")");
  }
  const LatestDraw latest = ReadLatestDraw(target);
  if (!latest.opened) throw Failure("impossibile aprire l'archivio " + target.string());
  state.DrawCount = latest.count;

  return JsonObject()
      .Add("DrawCount", JsonNumber(state.DrawCount))
      .Text("message", "Download completato con successo", Encoding::Utf8)
      .Render();
}

// ---- command line -------------------------------------------------------------

std::string Dispatch(const std::vector<std::string>& args, const fs::path& programFolder) {
  Globals globals;
  // Global options before the command.
  ArgReader head(args, 0, globals);
  std::string command;
  while (!head.Done()) {
    const auto option = head.NextOption();
    if (!option) {
      command = head.Positional();
      break;
    }
    if (*option == "--help" || *option == "-h") return kUsage;
    if (!head.Global(*option)) throw UsageError("opzione sconosciuta: " + *option);
  }
  if (command.empty()) throw UsageError("manca il comando");
  ArgReader rest(args, head.Pos(), globals);

  std::vector<std::string> positional;
  ForecastOptions forecast;
  CalcOptions calc;
  std::optional<std::string> output;
  std::optional<std::string> server;
  const bool known = command == "info" || command == "show" || command == "forecast" || command == "tables" ||
                     command == "calc" || command == "import" || command == "update";
  if (!known) throw UsageError("comando sconosciuto: " + command);

  while (!rest.Done()) {
    const auto option = rest.NextOption();
    if (!option) {
      positional.push_back(rest.Positional());
      continue;
    }
    if (*option == "--help" || *option == "-h") return kUsage;
    if (rest.Global(*option)) continue;
    if (command == "forecast") {
      if (*option == "--method") {
        forecast.method = rest.Value(*option);
      } else if (*option == "--wheel") {
        forecast.wheel = rest.Value(*option);
      } else if (*option == "--from") {
        forecast.from = WholeNumber(*option, rest.Value(*option));
      } else if (*option == "--to") {
        forecast.to = WholeNumber(*option, rest.Value(*option));
      } else if (*option == "--check") {
        rest.NoValue(*option);
        forecast.check = true;
      } else if (*option == "--format") {
        const std::string f = rest.Value(*option);
        if (f != "json" && f != "csv") throw UsageError("--format vuole json o csv, non \"" + f + "\"");
        forecast.csv = f == "csv";
      } else {
        UnknownOption(command, *option);
      }
    } else if (command == "calc") {
      if (*option == "--stakes") {
        calc.stakes = rest.Values(*option, 5);
      } else if (*option == "--n") {
        calc.n = WholeNumber(*option, rest.Value(*option));
      } else if (*option == "--h") {
        calc.h = WholeNumber(*option, rest.Value(*option));
      } else if (*option == "--determinata") {
        rest.NoValue(*option);
        calc.determinata = true;
      } else if (*option == "--all-wheels") {
        rest.NoValue(*option);
        calc.allWheels = true;
      } else {
        UnknownOption(command, *option);
      }
    } else if (command == "import" && *option == "--output") {
      output = rest.Value(*option);
    } else if (command == "update" && *option == "--server") {
      server = rest.Value(*option);
    } else {
      UnknownOption(command, *option);
    }
  }

  const std::size_t wantPositional = (command == "show" || command == "import") ? 1 : 0;
  if (positional.size() != wantPositional) {
    if (positional.size() > wantPositional) throw UsageError("argomento inatteso: " + positional[wantPositional]);
    throw UsageError(command == "show" ? "show vuole il numero dell'estrazione" : "import vuole il file dello storico");
  }

  const Separators sep = LocaleSeparators(globals.locale);
  ProgramState state;
  state.ProgramFolder = programFolder;
  if (globals.archive) state.ArchiveOverride = *globals.archive;

  if (command == "info") return Info(state);
  if (command == "show") return Show(state, WholeNumber("show", positional[0]));
  if (command == "forecast") {
    if (!forecast.method) throw UsageError("forecast vuole --method");
    return Forecast(state, forecast, sep);
  }
  if (command == "tables") return Tables(state, sep);
  if (command == "calc") {
    if (!calc.stakes) throw UsageError("calc vuole --stakes con cinque poste");
    if (!calc.n || !calc.h) throw UsageError("calc vuole --n e --h");
    return Calc(state, calc, sep);
  }
  if (command == "import") {
    if (!output) throw UsageError("import vuole --output");
    return Import(positional[0], *output);
  }
  return Update(state, server);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const fs::path& programFolder) {
  int code = kExitOk;
  std::string result;
  try {
    result = Dispatch(args, programFolder);
  } catch (const UsageError& e) {
    err << "sortilux-cli: " << e.what() << " (sortilux-cli --help per l'uso)\n";
    return kExitUsage;
  } catch (const std::exception& e) {
    err << "sortilux-cli: " << e.what() << "\n";
    return kExitFailure;
  } catch (...) {
    err << "sortilux-cli: errore imprevisto\n";
    return kExitFailure;
  }
  out << result;
  out.flush();
  if (!out) {
    err << "sortilux-cli: scrittura del risultato non riuscita\n";
    code = kExitFailure;
  }
  return code;
}

}  // namespace sortilux::cli
