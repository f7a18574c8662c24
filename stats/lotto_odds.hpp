// The game's own arithmetic, shared by the statistics, the sistemi and the laboratory:
// how many ways, how likely a play is to score on one wheel, and what it pays.
//
// A wheel draws five distinct numbers of 1..90. A play of k numbers scores sorte j
// (1 estratto .. 5 cinquina) when at least j of its numbers are among the five; with h
// of them out it pays base(j) x C(h, j) / C(k, j) per euro (every j-subset of the h
// numbers out wins its share of the stake), a tenth of that on TUTTE (the ten city
// wheels, the stake split among them); 8 % of the winnings is withheld.
#pragma once

#include <array>
#include <string_view>

namespace sortilux::odds {

inline constexpr int kNumbers = 90;
inline constexpr int kDrawn = 5;
// Payout per euro of a play of exactly j numbers scoring sorte j, estratto .. cinquina.
inline constexpr std::array<double, 5> kBasePayout = {11.23, 250, 4500, 120000, 6000000};
inline constexpr double kWithheld = 0.08;

// C(n, k) as a double (exact up to 2^53); 0 outside 0 <= k <= n.
double Binomial(int n, int k);

// The chance that exactly j of n given numbers are among the five of one wheel:
// C(n, j) C(90 - n, 5 - j) / C(90, 5).
double ChanceOfExactly(int n, int j);
// The chance that at least j of n given numbers are among the five of one wheel.
double ChanceOfAtLeast(int n, int j);

// The gross win per euro of a play of k numbers with h of them out, on sorte j
// (1..5): base(j) x C(h, j) / C(k, j); 0 when h < j or j outside 1..min(k, 5). On
// all the city wheels (TUTTE) a tenth of it.
double Payout(int sorte, int k, int hits, bool allCityWheels = false);

// The sorti by name, 1..5: "estratto", "ambo", "terno", "quaterna", "cinquina"; ""
// otherwise.
std::string_view SorteName(int sorte);

// What is left of a gross win after the withholding.
inline double Net(double gross) { return gross * (1 - kWithheld); }

}  // namespace sortilux::odds
