/*
 * Checks a request, then builds its sistema. It takes the integral directly when the request calls
 * for it, or otherwise asks the cover search for a reduced design on the points 0..v-1. Either way
 * the result passes through ProvenSistema, which proves the guarantee over every p-subset before
 * it renames the points as the player's sorted numbers. RequestError must pass first, because
 * later steps take the limits it enforces as given.
 */
#include "sistemi/sistema.hpp"

#include <algorithm>

#include "sistemi/combinations.hpp"
#include "sistemi/cover_proof.hpp"
#include "sistemi/sistema_export.hpp"
#include "stats/lotto_odds.hpp"

namespace sortilux::sistemi {

namespace {

std::string Text(int n) { return std::to_string(n); }

// Every column: asked for, or a covering whose columns are as large as the guarantee.
bool BuildsIntegral(const SistemaRequest& r) { return r.full || (r.guarantee == r.size && r.ifOut == r.guarantee); }

}  // namespace

std::string RequestError(const SistemaRequest& r) {
  // Sorting first lets adjacent_find spot a repeated number and lets the range check report the
  // smallest bad number.
  std::vector<int> sorted = r.numbers;
  std::sort(sorted.begin(), sorted.end());
  for (const int n : sorted) {
    if (n < 1 || n > 90) return "il numero " + Text(n) + " non è fra 1 e 90";
  }
  const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
  if (twice != sorted.end()) return "il numero " + Text(*twice) + " è ripetuto";
  const int v = static_cast<int>(sorted.size());
  if (v < 2) return "servono almeno 2 numeri";
  // The checks run in this order so that every later one can rely on the earlier ones. For
  // example, C(v, k) is computed only once k is within 1..10 and at most v.
  if (r.size < 1 || r.size > kMaxColumnSize) return "le colonne hanno da 1 a 10 numeri, non " + Text(r.size);
  if (r.size > v) return "colonne di " + Text(r.size) + " numeri con soli " + Text(v) + " numeri";
  if (r.guarantee < 1 || r.guarantee > 5) return "la garanzia va da 1 (estratto) a 5 (cinquina), non " + Text(r.guarantee);
  if (r.guarantee > r.size) {
    return "la garanzia " + Text(r.guarantee) + " supera i " + Text(r.size) + " numeri della colonna";
  }
  if (r.ifOut < r.guarantee) return "\"se escono\" " + Text(r.ifOut) + " è meno della garanzia " + Text(r.guarantee);
  if (r.ifOut > 5 || r.ifOut > v) {
    return "\"se escono\" " + Text(r.ifOut) + " supera " + (v < 5 ? "i " + Text(v) + " numeri" : std::string("i 5 estratti"));
  }
  // Written as a negated range, so a NaN budget is refused too, because every comparison with NaN
  // is false.
  if (!(r.seconds >= 0 && r.seconds <= 3600)) return "la ricerca dura da 0 a 3600 secondi";
  const std::uint64_t integral = Binomials()(v, r.size);
  const bool asIntegral = BuildsIntegral(r);
  if (asIntegral && integral > kMaxIntegralColumns) {
    return "il sistema integrale avrebbe " + DottedCount(integral) + " colonne, oltre 1.000.000";
  }
  // A reduced system is refused when even its lower bound exceeds the design limit, or when
  // proving it would need too many p-subsets checked.
  if (!asIntegral && CoverLowerBound(v, r.size, r.guarantee, r.ifOut) > kMaxDesignColumns) {
    return "il sistema ridotto avrebbe più di 65.535 colonne";
  }
  if (!asIntegral && Binomials()(v, r.ifOut) > kMaxDesignSubsets) {
    return "un ridotto \"se escono " + Text(r.ifOut) + "\" su " + Text(v) + " numeri ha " +
           DottedCount(Binomials()(v, r.ifOut)) + " combinazioni da verificare, oltre 10.000.000";
  }
  return {};
}

std::vector<std::vector<int>> IntegralColumns(int v, int k) {
  std::vector<std::vector<int>> columns;
  // An empty list for k outside 1..v. For v = 4 and k = 2, the list is the 6 pairs from {0,1} to
  // {2,3}.
  if (k < 1 || k > v) return columns;
  columns.reserve(static_cast<std::size_t>(Binomials()(v, k)));
  std::vector<int> c(static_cast<std::size_t>(k));
  for (int i = 0; i < k; ++i) c[i] = i;
  do {
    columns.push_back(c);
  } while (NextSubset(c.data(), k, v));
  return columns;
}

double TriggerChance(int v, int p) { return odds::ChanceOfAtLeast(v, p); }

Sistema BuildSistema(const SistemaRequest& request, const std::function<void(const CoverProgress&)>& progress,
                     const std::atomic<bool>* cancel) {
  const int v = static_cast<int>(request.numbers.size());
  if (BuildsIntegral(request)) return ProvenSistema(request, IntegralColumns(v, request.size));
  CoverResult found =
      SearchCover({v, request.size, request.guarantee, request.ifOut, request.seconds, request.seed}, progress, cancel);
  // The search can return no columns when it is cancelled early. A partial result that has columns
  // is still proven and keeps its cancelled flag.
  if (found.columns.empty()) throw NoSistema("ricerca annullata prima del primo sistema");
  return ProvenSistema(request, std::move(found.columns), found.cancelled);
}

Sistema ProvenSistema(const SistemaRequest& request, std::vector<std::vector<int>> points, bool cancelled) {
  Sistema s;
  s.numbers = request.numbers;
  std::sort(s.numbers.begin(), s.numbers.end());
  s.size = request.size;
  s.guarantee = request.guarantee;
  s.ifOut = request.ifOut;
  s.full = request.full;
  s.cancelled = cancelled;
  const int v = static_cast<int>(s.numbers.size());
  // The Schönheim bound applies only to coverings with p = t; for p > t, lowerBound stays empty.
  if (s.ifOut == s.guarantee) s.lowerBound = SchoenheimBound(v, s.size, s.guarantee);

  // The proof runs on the points before any renaming. Uncovered points are turned into the
  // player's numbers only to name them in the message.
  const GuaranteeCheck proof = CheckGuarantee(v, s.guarantee, s.ifOut, points);
  if (!proof.holds) {
    std::string which;
    for (const int point : proof.uncovered) {
      which += (which.empty() ? "" : " ") + std::to_string(s.numbers[static_cast<std::size_t>(point)]);
    }
    throw ProofFailed("verifica fallita: nessuna colonna copre " + (which.empty() ? std::string("i numeri") : which));
  }
  s.verified = true;

  // Points to the player's numbers: the order is kept, so sorting the points sorts
  // the numbers.
  for (auto& column : points) {
    // Because the numbers are ascending, the mapping from points to numbers keeps order. Sorting
    // the points first therefore leaves each column ascending, and sorting the whole list then
    // gives lexicographic order.
    std::sort(column.begin(), column.end());
    for (int& point : column) point = s.numbers[static_cast<std::size_t>(point)];
  }
  std::sort(points.begin(), points.end());
  s.columns = std::move(points);
  return s;
}

}  // namespace sortilux::sistemi
