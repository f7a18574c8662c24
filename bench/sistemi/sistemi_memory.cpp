// The memory of the SISTEMI window through the large spoglio: the integral of 40
// numbers (1..40) in cinquine, 658,008 columns, played on BARI (ambo) over the whole
// archive, then the numbers changed so that the system and its spoglio go. Prints the
// resident memory (Linux, from /proc) and the time at each step:
//   sistemi_memory [program folder]
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "archive/program_state.hpp"
#include "sistemiwin/sistemi_window.hpp"
#include "test_support.hpp"
#include "wait_for.hpp"

namespace {

// VmRSS and VmHWM (the peak) in MB.
std::pair<double, double> Resident() {
  std::ifstream status("/proc/self/status");
  double rss = 0, peak = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) rss = std::stod(line.substr(6)) / 1024;
    if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024;
  }
  return {rss, peak};
}

void Say(const char* step, std::chrono::steady_clock::time_point since) {
  const auto [rss, peak] = Resident();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  std::printf("%-28s %7.1f MB now, %7.1f MB peak, %6.2f s\n", step, rss, peak, seconds);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  sortilux::ProgramState state;
  state.ProgramFolder = argc > 1 ? argv[1] : SORTILUX_SOURCE_DIR;
  sortilux::testing::FakeServices fakes;
  sortilux::SistemiWindow window(state, fakes.services);
  window.show();
  QApplication::processEvents();
  auto start = std::chrono::steady_clock::now();
  Say("window open", start);
  std::vector<int> forty;
  for (int n = 1; n <= 40; ++n) forty.push_back(n);
  window.SetChosenNumbers(forty);
  window.findChild<QPushButton*>("Integrale")->click();
  window.Build();
  WaitFor(window, &sortilux::SistemiWindow::buildFinished);
  Say("integral built", start);
  window.findChild<QSpinBox*>("DallaEstrazione")->setValue(1);
  start = std::chrono::steady_clock::now();
  window.RunSpoglio();
  WaitFor(window, &sortilux::SistemiWindow::spoglioFinished);
  Say("spoglio done", start);
  window.SetChosenNumbers({1, 2, 3, 4, 5, 6});
  QApplication::processEvents();
  Say("numbers changed", start);
  return 0;
}
