// The texts of the main window's wheel board for one draw: the eleven wheel labels
// and the date caption; and a draw's date as scripts read it. Shared by the window
// and the command-line tool.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "archive/draw_archive.hpp"

namespace sortilux {

// Blanks before each number: start-up's own fill of the labels uses four, the draw
// display (ShowDraw) six.
inline constexpr int kStartupBlanks = 4;
inline constexpr int kShowDrawBlanks = 6;

// ruotante(w - 1) for w = 1..11: the five numbers of wheel w from numbers[w][1..5],
// each written with two digits ("00" pattern: 7 as 07, 0 as 00) and preceded by
// `blanks` blanks.
std::array<std::string, kWheelCount> WheelLabelTexts(const NumbersTable& numbers, int blanks);

// Label1: " ESTRAZIONE DEL  " followed by the draw's date text (DrawDate, single-byte
// text as stored).
std::string DateCaption(std::string_view date);

// The months of a stored date text, January to December.
inline constexpr std::array<std::string_view, 12> kMonthTexts = {"gen", "feb", "mar", "apr", "mag", "giu",
                                                                 "lug", "ago", "set", "ott", "nov", "dic"};

// A text without the blanks around it.
std::string_view TrimBlanks(std::string_view text);

// A stored date text ("07gen1939": day, Italian lowercase month, year; blanks around
// it allowed) as "1939-01-07"; nothing when the text is not such a date of a real day.
std::optional<std::string> IsoDate(std::string_view date);

// A stored date text as a player reads it: "07gen1939" as "07 gen 1939"; any other
// text without the blanks around it.
std::string SpacedDate(std::string_view date);

}  // namespace sortilux
