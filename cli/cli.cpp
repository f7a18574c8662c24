/*
 * Runs sortilux-cli: RunCli hands the arguments to Dispatch and turns what it throws into an exit
 * code and one line on err. Dispatch reads global options up to the first plain word, which names
 * the command, and looks that name up in kCommands. It then builds a CommandLine over the
 * remaining arguments and locates the archive unless the command never reads it. Finally it runs
 * the command and returns its text with the notes gathered on the line. Help asked before the
 * command, or among its options through HelpRequested, yields the usage text with exit code 0.
 */
#include "cli/cli.hpp"

#include <exception>
#include <new>
#include <string_view>
#include <utility>

#include "cli/command_line.hpp"
#include "cli/commands/commands.hpp"

namespace sortilux::cli {

namespace {

namespace fs = std::filesystem;

// The help text, printed for --help or -h wherever it appears on the line.
constexpr const char* kUsage =
    "Uso: sortilux-cli [--archive PERCORSO] [--locale NOME] [--window-texts] COMANDO ...\n"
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
    "  update [--server URL | --history URL] [--force]\n"
    "                              aggiorna l'archivio dal server o dallo storico ufficiale\n"
    "  stats --wheel RUOTA --sorte estratto|ambo|terno [--position P] [--from N] [--to M]\n"
    "        [--by number|frequency|current-delay|max-delay] [--top K] [--format json|csv]\n"
    "  stats --wheel RUOTA --group decina|cadenza|figura [--from N] [--to M] [--by ...] [--top K]\n"
    "        [--format json|csv]\n"
    "                              ritardi e frequenze di numeri (con --position P, da 1 a 5, solo\n"
    "                              in quella posizione: estratto determinato), ambi, terni o gruppi\n"
    "                              (RUOTA: BARI .. NAZIONALE o TUTTE)\n"
    "  sistema --numbers LISTA [--size K] [--guarantee T] [--if P] [--full] [--seconds S]\n"
    "          [--seed N] [--filter NOME=VALORI ...] [--history --wheel RUOTA [--from N]\n"
    "          [--to M] [--win-columns]] [--format json|csv]\n"
    "                              sistema integrale o ridotto con la garanzia verificata, i suoi\n"
    "                              esiti e lo spoglio sull'archivio (le colonne vincenti elencate\n"
    "                              fino a 100 colonne, oltre solo con --win-columns); con --full e\n"
    "                              --filter il condizionato: le colonne dell'integrale che passano\n"
    "                              ogni filtro (somma=A-B, pari=A-B, bassi=A-B, consecutivi=A-B,\n"
    "                              decina=M, cadenza=M, gruppo=N1,N2,...:A-B), con la copertura\n"
    "                              persa e la probabilità accanto a quella dell'integrale\n"
    "  giocata --numbers N1,N2,... --wheels RUOTA1,RUOTA2|TUTTE\n"
    "          --sorte estratto|ambo|terno|quaterna|cinquina --colpi C [--from N] [--to M]\n"
    "          [--format json|csv]\n"
    "                              i propri numeri giocati su tutto l'archivio, accanto al caso\n"
    "  metodo --formula F [--formula F2 ...] --wheels RUOTA1,RUOTA2|TUTTE\n"
    "         --sorte estratto|ambo|terno|quaterna|cinquina --colpi C [--from N] [--to M]\n"
    "         [--format json|csv]\n"
    "                              i numeri di formule (come BA1+NA2, vert(RM5)-3) sull'estrazione\n"
    "                              prima di ogni ciclo, giocati su tutto l'archivio, con i casi\n"
    "  lab --family spia|ritardatari|frequenti|somme|differenze|costante --wheel RUOTA|TUTTE\n"
    "      [--colpi C] [--from N] [--to M] [--top K] [--format json|csv]\n"
    "                              migliaia di metodi provati insieme, con la correzione per i\n"
    "                              confronti multipli (colpi predefiniti: 3, 9 per le formule)\n"
    "\n"
    "Opzioni generali:\n"
    "  --archive PERCORSO          archivio da usare (predefinito: dati/estraz05 accanto al programma\n"
    "                              se c'è, altrimenti quello dell'utente in\n"
    "                              $XDG_DATA_HOME/sortilux/dati/estraz05)\n"
    "  --locale NOME               separatori regionali, per esempio it_IT (predefinito: quelli\n"
    "                              del sistema)\n"
    "  --window-texts              i nomi e i testi delle finestre (Label10, ruotante, ...) al posto\n"
    "                              dell'uscita leggibile\n"
    "  --help                      questo aiuto\n"
    "\n"
    "Uscita: JSON su stdout (CSV con --format csv). Codici di uscita: 0 riuscito,\n"
    "1 errore, 2 uso scorretto.\n";

struct CommandEntry {
  std::string_view name;
  CommandFunction run;
};

// The tool's commands by name, one line each.
constexpr CommandEntry kCommands[] = {
    {"info", InfoCommand},          // the latest draw
    {"show", ShowCommand},          // one draw
    {"forecast", ForecastCommand},  // a forecast run and its check
    {"tables", TablesCommand},      // the reference tables
    {"calc", CalcCommand},          // the winnings calculator
    {"import", ImportCommand},      // an archive from the history text
    {"update", UpdateCommand},      // the archive download
    {"stats", StatsCommand},        // ritardi and frequenze
    {"sistema", SistemaCommand},    // integral and reduced systems
    {"giocata", GiocataCommand},    // the player's play over the archive
    {"lab", LabCommand},            // families of methods tested together
    {"metodo", MetodoCommand},      // formulas played over the archive
};

// Linear scan over the table. An unknown name throws UsageError, which RunCli turns into exit code
// 2.
CommandFunction FindCommand(const std::string& name) {
  for (const auto& entry : kCommands) {
    if (entry.name == name) return entry.run;
  }
  throw UsageError("comando sconosciuto: " + name);
}

// Commands that never read the archive: they run without setting up the user's.
constexpr std::string_view kArchiveFreeCommands[] = {"tables", "calc", "import"};

// Every command not in kArchiveFreeCommands counts as reading the archive, so a new command gets
// the archive setup unless it is listed there.
bool ReadsArchive(const std::string& command) {
  for (const auto name : kArchiveFreeCommands) {
    if (name == command) return false;
  }
  return true;
}

// What a command that succeeded prints: its result on standard output, and any notes
// for the player on standard error.
struct Printed {
  std::string out;
  std::string notes;
};

// Runs the command line.
Printed Dispatch(const std::vector<std::string>& args, std::ostream& out, const fs::path& programFolder,
                 const DataHomeVariables& dataHome) {
  // The same Globals go to both readers, so global options given after the command name fill the
  // same struct as those given before it.
  Globals globals;
  // Global options before the command.
  ArgReader head(args, 0, globals);
  std::string command;
  // The first argument that is not an option becomes the command. Options before it must be help
  // or global. For example, "--archive a.db stats ..." sets the archive and picks "stats". An
  // empty argument is not an option (NextOption needs three characters), so it becomes an empty
  // command and ends in "manca il comando".
  while (!head.Done()) {
    const auto option = head.NextOption();
    if (!option) {
      command = head.Positional();
      break;
    }
    if (IsHelp(*option)) return {kUsage, {}};
    if (!head.Global(*option)) throw UsageError("opzione sconosciuta: " + *option);
  }
  if (command.empty()) throw UsageError("manca il comando");
  const CommandFunction run = FindCommand(command);

  // Positional has already moved past the command word, so this reader starts at the command's own
  // arguments.
  ArgReader rest(args, head.Pos(), globals);
  CommandLine line(command, rest, globals, programFolder);
  // Gives the line the output stream, which CommandLine::Spill writes large results to while the
  // command is still building them.
  line.PrintTo(out);
  // Archive-free commands skip this, so tables, calc and import run without any setup of the
  // user's archive.
  if (ReadsArchive(command)) line.LocateArchiveIn(dataHome);
  try {
    // Notes are read only after the command ran, since commands add them while running.
    std::string out = run(line);
    return {std::move(out), line.Notes()};
  } catch (const HelpRequested&) {
    return {kUsage, {}};
  }
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const fs::path& programFolder,
           const DataHomeVariables& dataHome) {
  int code = kExitOk;
  Printed result;
  try {
    result = Dispatch(args, out, programFolder, dataHome);
  } catch (const UsageError& e) {
    err << "sortilux-cli: " << e.what() << " (sortilux-cli --help per l'uso)\n";
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    err << "sortilux-cli: memoria insufficiente\n";
    return kExitFailure;
  } catch (const std::exception& e) {
    err << "sortilux-cli: " << e.what() << "\n";
    return kExitFailure;
  } catch (...) {
    err << "sortilux-cli: errore imprevisto\n";
    return kExitFailure;
  }
  // Reached only on success. The notes go to err before the result goes to out.
  err << result.notes;
  out << result.out;
  out.flush();
  // The flush makes a failed write show in the stream state, so a result that could not be written
  // turns success into exit code 1.
  if (!out) {
    err << "sortilux-cli: scrittura del risultato non riuscita\n";
    code = kExitFailure;
  }
  return code;
}

}  // namespace sortilux::cli
