// The quality table of docs/sistemi.md: for v = 6..30, k = 3..6, t = 2..3 (p = t), the size
// the search reaches in its budget, the Schönheim bound, the wall time until the size
// was first reached, and where the search started (a constructed design or the greedy
// one, with its size). Each size is proven before it is printed.
//   sistemi_table [seconds per case] [t]   (t: only that guarantee, to run the halves apart)
#include <cstdio>
#include <cstdlib>

#include "sistemi/cover_constructions.hpp"
#include "sistemi/cover_proof.hpp"
#include "sistemi/cover_search.hpp"

int main(int argc, char** argv) {
  using namespace sortilux::sistemi;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  const int only = argc > 2 ? std::atoi(argv[2]) : 0;
  std::printf("| t | k | v | ours | Schönheim | seconds | start |\n|---|---|---|---|---|---|---|\n");
  for (int t = 2; t <= 3; ++t) {
    if (only != 0 && t != only) continue;
    for (int k = 3; k <= 6; ++k) {
      for (int v = 6; v <= 30; ++v) {
        if (k >= v) continue;
        const CoverResult r = SearchCover({v, k, t, t, seconds, 1, false});
        if (!CheckGuarantee(v, t, t, r.columns).holds) {
          std::printf("| %d | %d | %d | PROOF FAILED | | |\n", t, k, v);
          return 1;
        }
        const bool built = KnownDesign(v, k, t).size() == static_cast<std::size_t>(r.startSize);
        std::printf("| %d | %d | %d | %zu | %d | %.2f | %s %d |\n", t, k, v, r.columns.size(), r.lowerBound,
                    r.secondsToBest, built ? "built" : "greedy", r.startSize);
        std::fflush(stdout);
      }
    }
  }
  return 0;
}
