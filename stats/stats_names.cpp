// The names of the statistics' wheels, sorti, kinds of groups and orders, as the tool
// writes and reads them.
#include <algorithm>

#include "stats/lotto_odds.hpp"
#include "stats/statistics.hpp"

namespace sortilux {

namespace {

// Indexed by wheel number, with "TUTTE" in the slot that WheelName and ParseWheelName reach at
// kAllCityWheels.
constexpr std::string_view kWheelNames[] = {"BARI",    "CAGLIARI", "FIRENZE", "GENOVA",  "MILANO",    "NAPOLI",
                                            "PALERMO", "ROMA",     "TORINO",  "VENEZIA", "NAZIONALE", "TUTTE"};

}  // namespace

// Case-blind only for the ASCII letters A-Z, so any other byte must match exactly. The
// four-iterator std::equal makes texts of different lengths unequal.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

std::string_view WheelName(int wheel) {
  // A wheel outside 0..kAllCityWheels gets an empty view instead of reading past the table.
  return wheel >= 0 && wheel <= kAllCityWheels ? kWheelNames[wheel] : std::string_view();
}

std::optional<int> ParseWheelName(std::string_view name) {
  for (int w = 0; w <= kAllCityWheels; ++w)
    if (SameName(name, kWheelNames[w])) return w;
  return std::nullopt;
}

// odds::SorteName counts sorti from 1, so the enumerator's value is passed plus one.
std::string_view SorteName(Sorte sorte) { return odds::SorteName(static_cast<int>(sorte) + 1); }

std::optional<Sorte> ParseSorte(std::string_view name) {
  for (Sorte s : {Sorte::Estratto, Sorte::Ambo, Sorte::Terno})
    if (SameName(name, SorteName(s))) return s;
  return std::nullopt;
}

int SorteSize(Sorte sorte) { return sorte == Sorte::Terno ? 3 : sorte == Sorte::Ambo ? 2 : 1; }

// GroupKind::None has no name and gets an empty text.
std::string_view GroupKindName(GroupKind kind) {
  switch (kind) {
    case GroupKind::Decina:
      return "decina";
    case GroupKind::Cadenza:
      return "cadenza";
    case GroupKind::Figura:
      return "figura";
    case GroupKind::None:
      break;
  }
  return "";
}

// Only the three real kinds are tried, so parsing never yields GroupKind::None.
std::optional<GroupKind> ParseGroupKind(std::string_view name) {
  for (GroupKind k : {GroupKind::Decina, GroupKind::Cadenza, GroupKind::Figura})
    if (SameName(name, GroupKindName(k))) return k;
  return std::nullopt;
}

// StatsOrder::Numbers and any value outside the enumerators both read "number", which ParseOrder
// maps back to Numbers.
std::string_view OrderName(StatsOrder order) {
  switch (order) {
    case StatsOrder::Frequency:
      return "frequency";
    case StatsOrder::CurrentDelay:
      return "current-delay";
    case StatsOrder::MaxDelay:
      return "max-delay";
    case StatsOrder::Numbers:
      break;
  }
  return "number";
}

std::optional<StatsOrder> ParseOrder(std::string_view name) {
  for (StatsOrder o : {StatsOrder::Numbers, StatsOrder::Frequency, StatsOrder::CurrentDelay, StatsOrder::MaxDelay})
    if (SameName(name, OrderName(o))) return o;
  return std::nullopt;
}

}  // namespace sortilux
