// Pieces of the tool's readable output: wheels by name, a draw with its numbers, and
// numbers read back from the cells of a result line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "archive/draw_archive.hpp"

namespace sortilux::cli {

// BARI .. NAZIONALE for wheels numbered 1..11 as the archive's fields and the forecast
// settings count them (the statistics' WheelName counts from 0).
std::string_view WheelNameOfNumber(int wheel);

// The wheel a line names with its two-letter label ("BA" .. "VE", "NZ"), "TUTTE" for a
// line on all wheels ("TUTT"); any other text comes back unchanged.
std::string WheelNameOfLabel(std::string_view label);

// A stored date as the readable output gives it: "1939-01-07" for "07gen1939"; a text
// that is not a day's date (never in an official archive) as stored, without blanks.
std::string ReadableDate(std::string_view date);
// A stored date as a JSON value: "1939-01-07", or null when it is not a day's date.
std::string IsoDateJson(std::string_view date);

// One draw: {"number", "date", "wheels": {"BARI": [5 numbers] or null, ...}}. A wheel
// is null when it was not drawn (its five fields are not all two-digit numbers 01..90).
// indent: the indentation of the object's braces.
std::string DrawJson(std::int64_t number, const DrawRecord& record, int indent);

// The whole number in a cell of a result line (blanks around it allowed), or nothing.
std::optional<std::int64_t> CellWholeNumber(std::string_view text);

}  // namespace sortilux::cli

namespace sortilux::cli {

// A number the program wrote with no thousands separator and "." as decimal point
// ("1.111111%", ".00", "-3"): a percent sign and blanks around it are left out, and a
// text with no number (an empty cell) reads as 0.
double PlainNumber(std::string_view text);

// The names of the kinds of win as output keys: ambata .. cinquina.
inline constexpr std::string_view kWinKeys[5] = {"ambata", "ambo", "terno", "quaterna", "cinquina"};

}  // namespace sortilux::cli
