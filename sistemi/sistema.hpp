// A sistema: the player's v numbers played in columns of k, either all C(v, k) columns
// (integrale) or a reduced set with the guarantee "t se escono p": whenever p of the v
// numbers come out on a wheel, at least one column holds at least t of them. Built on
// the points 0..v-1, then each point i becomes the player's i-th number in ascending
// order; every system returned has had its guarantee proven exhaustively.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sistemi/cover_search.hpp"

namespace sortilux::sistemi {

inline constexpr int kMaxIntegralColumns = 1'000'000;

struct SistemaRequest {
  std::vector<int> numbers;  // the player's numbers, any order
  int size = 5;              // k, numbers per column
  int guarantee = 2;         // t
  int ifOut = 2;             // p: "se escono p"
  bool full = false;         // integrale
  double seconds = 10;       // the search's budget (reduced only)
  std::uint64_t seed = 1;
};

// Why the request cannot be built, in Italian (empty when it can): numbers outside
// 1..90 or repeated, fewer than 2 numbers, k outside 1..min(v, 10), t outside
// 1..min(k, 5), p outside t..min(v, 5), an integral above 1,000,000 columns, a reduced
// system whose lower bound is above 65,535 columns or with more than 10,000,000
// p-subsets of the numbers, a budget outside 0..3600 seconds.
// Nothing is built before this check passes.
std::string RequestError(const SistemaRequest& request);

struct Sistema {
  std::vector<int> numbers;  // ascending
  int size = 0;
  int guarantee = 0;
  int ifOut = 0;
  bool full = false;
  // Each column ascending, the list in lexicographic order.
  std::vector<std::vector<int>> columns;
  // The Schönheim bound when p = t (no covering has fewer columns); nothing when p > t.
  std::optional<std::uint64_t> lowerBound;
  bool verified = false;   // the guarantee was proven over every p-subset
  bool cancelled = false;  // the search was stopped by the player
  // A sistema condizionato (see filters.hpp): the columns of the integral that pass
  // the filters, written here as the player gave them. It has no guarantee: guarantee
  // and ifOut are 0, nothing is verified, full is false; its price is its coverage.
  bool filtered = false;
  std::vector<std::string> filters;
  std::uint64_t integralColumns = 0;  // C(v, k), the columns before the filters
};

// A search that found no system to prove (cancelled before its greedy start was done).
struct NoSistema : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A system whose proof failed: an error of the program, never a result.
struct ProofFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Builds and proves the system. The request must pass RequestError. Throws NoSistema,
// ProofFailed, DesignTooLarge.
Sistema BuildSistema(const SistemaRequest& request, const std::function<void(const CoverProgress&)>& progress = {},
                     const std::atomic<bool>* cancel = nullptr);

// The system of a request from a design on the points 0..v-1 (a column: a list of
// points), the last step of BuildSistema: the guarantee proven over every p-subset of
// the points, then each point i turned into the player's i-th number. Throws
// ProofFailed, naming the numbers no column covers, when the proof fails.
Sistema ProvenSistema(const SistemaRequest& request, std::vector<std::vector<int>> points, bool cancelled = false);

// Every column of the integral of v points in columns of k, lexicographic.
std::vector<std::vector<int>> IntegralColumns(int v, int k);

// The chance that at least p of the v numbers come out on one wheel: the guarantee is
// triggered.
double TriggerChance(int v, int p);

}  // namespace sortilux::sistemi
