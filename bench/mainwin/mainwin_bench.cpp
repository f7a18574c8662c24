// The real archive (dati/estraz05 of the source tree): counting and reading every
// draw, and one display of a draw on the main window.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "archive/draw_archive.hpp"
#include "archive/program_state.hpp"
#include "mainwin/main_window.hpp"
#include "platform/services.hpp"
#include "platform/settings.hpp"

namespace {

using namespace sortilux;

// The source tree; both the archive benchmarks and the window read the archive from ArchivePath of
// this folder.
const std::filesystem::path kProgramFolder = SORTILUX_SOURCE_DIR;

// Each iteration builds and opens a fresh DrawArchive, so the time includes opening and closing.
// If opening fails, the benchmark is skipped with an error. Draws are read from 1 to CountDraws
// inclusive, and a draw whose record comes back empty is passed over.
void CountAndReadWholeArchive(benchmark::State& st) {
  NumbersTable numbers{};
  std::int64_t draws = 0;
  for (auto _ : st) {
    DrawArchive archive(ArchivePath(kProgramFolder));
    if (!archive.OpenArchive()) {
      st.SkipWithError("the archive cannot be opened");
      return;
    }
    draws = static_cast<std::int64_t>(archive.CountDraws());
    for (std::int64_t n = 1; n <= draws; ++n) {
      if (auto record = archive.ReadDrawRecord(n)) LoadDrawNumbers(*record, numbers);
    }
    archive.CloseArchive();
    benchmark::DoNotOptimize(numbers);
  }
  st.counters["draws"] = static_cast<double>(draws);
  // The item count is the iterations times the draw count of the last iteration.
  st.SetItemsProcessed(st.iterations() * draws);
}
BENCHMARK(CountAndReadWholeArchive)->Unit(benchmark::kMillisecond);

void CountDraws(benchmark::State& st) {
  for (auto _ : st) {
    DrawArchive archive(ArchivePath(kProgramFolder));
    // The result of opening is not checked here.
    archive.OpenArchive();
    benchmark::DoNotOptimize(archive.CountDraws());
    archive.CloseArchive();
  }
}
BENCHMARK(CountDraws)->Unit(benchmark::kMicrosecond);

// The window is given services that answer no to every question, show nothing, open no page and
// fail every download with "nessuna rete".
struct NoDialogs : Dialogs {
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  void Inform(const std::string&, const std::string&) override {}
  void Error(const std::string&, const std::string&) override {}
};
struct NoPages : PageOpener {
  void OpenPage(const std::string&) override {}
};
struct NoDownloads : Downloader {
  Download Fetch(const std::string&, std::size_t, const TransferProgress&) override { return {{}, "nessuna rete"}; }
};

void ShowDraw(benchmark::State& st) {
  ProgramState state;
  state.ProgramFolder = kProgramFolder;
  NoDialogs dialogs;
  NoPages pages;
  NoDownloads downloads;
  Services services{dialogs, pages, downloads};
  MainWindow window(state, services, Settings{});
  window.StartUp();
  // Each iteration shows one draw, walking back from the latest to 1 and then starting again at
  // the latest: with 3 draws, 3, 2, 1, 3, 2 and so on.
  const double latest = state.DrawCount.Num();
  double draw = latest;
  for (auto _ : st) {
    state.CurrentDraw = draw;
    window.ShowDraw();
    draw = draw > 1 ? draw - 1 : latest;
  }
}
BENCHMARK(ShowDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // This is set before QApplication is built, so it always runs offscreen, whatever the
  // environment says.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
