// The program-wide variables through which the windows share data. One instance,
// owned by the application and handed by reference to every window.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive/draw_archive.hpp"

namespace sortilux {

// An optional number that has not been assigned yet ("empty"): it takes part in
// arithmetic and comparisons as 0 and is shown as an empty text.
class Value {
 public:
  Value() = default;
  Value(double v) : v_(v) {}  // NOLINT(google-explicit-constructor): assigned like a number
  Value& operator=(double v) {
    v_ = v;
    return *this;
  }
  bool IsEmpty() const { return !v_.has_value(); }
  double Num() const { return v_.value_or(0.0); }
  operator double() const { return Num(); }  // NOLINT(google-explicit-constructor)

 private:
  std::optional<double> v_;
};

struct ProgramState {
  // The program's own folder: the base of every path (a portable copy keeps its
  // archive in "dati/estraz05" below it).
  std::filesystem::path ProgramFolder;

  Value DrawCount;
  NumbersTable DrawNumbers{};
  std::string LineBreak;
  std::array<std::string, 13> WheelNames{};
  Value RangeFrom;
  Value RangeTo;
  Value MethodCode;
  Value ForecastRowCount;
  Value ResultRow;
  Value PlayedCount;
  Value CurrentDraw;
  Value TickCount;
  Value PageToggle;
  Value SelectedWheel;

  // Numbers one window offers another (ascending, distinct, 1..90): those of the last
  // sistema built in SISTEMI, and those of the rows chosen in STATISTICHE. The
  // laboratory takes them as the player's numbers.
  std::vector<int> SistemaNumbers;
  std::vector<int> StatsChosenNumbers;
  // The numbers the player's method in LABORATORIO gives on the latest draw, for
  // SISTEMI and for the laboratory's own giocata.
  std::vector<int> MetodoNumbers;

  // An archive file chosen by the user (the command-line tool's --archive), or the
  // user's own archive when no data folder sits beside the program (see
  // storage/program_archive.hpp); when empty the archive is the one below the program
  // folder.
  std::filesystem::path ArchiveOverride;

  // The archive file: ArchiveOverride when set, else the one below the program folder.
  std::filesystem::path ArchiveFile() const {
    return ArchiveOverride.empty() ? ArchivePath(ProgramFolder) : ArchiveOverride;
  }
};

}  // namespace sortilux
