// What the commands that play over the archive in cycles share (giocata, metodo): the
// options --wheels, --sorte and --colpi beside the range and format, and the figures of
// the play in the JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/json_writer.hpp"
#include "lab/giocata.hpp"

namespace sortilux::cli {

struct PlayOptions : RangeAndFormat {
  std::optional<std::string> wheels;
  std::optional<int> sorte;
  std::optional<std::int64_t> colpi;
};

// Takes --wheels, --sorte, --colpi, --from, --to or --format; false for any other option.
bool ReadPlayOption(PlayOptions& opt, const std::string& option, ArgReader& args);

// The items of a comma-separated list, without the blanks around them; an empty item
// is a usage error.
std::vector<std::string> ListItems(const std::string& option, const std::string& text);

// A usage error naming the first of --wheels, --sorte and --colpi that `command` was not
// given.
void RequirePlayOptions(const PlayOptions& opt, const std::string& command);
// The play the options ask for (all three given): the wheels of --wheels, names
// BARI .. NAZIONALE or TUTTE alone (a repeated wheel is a usage error), the sorte, the
// colpi and the range.
lab::PlaySettings ReadPlaySettings(const PlayOptions& opt);

// The giocata's figures: cycles, won, pending, concluded, concluded_win_percent,
// chance_percent, z, verdict and money (percentages, z and money to hundredths).
JsonObject& AddPlayFigures(JsonObject& json, const lab::GiocataReport& r);

}  // namespace sortilux::cli
