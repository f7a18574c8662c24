// A quick look at the search: sistemi_probe v k t p seconds seed
#include <cstdio>
#include <cstdlib>

#include "sistemi/cover_search.hpp"
#include "sistemi/cover_proof.hpp"

int main(int argc, char** argv) {
  using namespace sortilux::sistemi;
  // With fewer than five values after the program name, it exits with 2.
  if (argc < 6) return 2;
  // The values are v, k, t, p and seconds; the seed defaults to 1.
  CoverSettings s{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atof(argv[5]),
                  argc > 6 ? std::strtoull(argv[6], nullptr, 10) : 1, false};
  // Progress reports are ignored.
  const CoverResult r = SearchCover(s, [](const CoverProgress& p) {});
  const bool ok = CheckGuarantee(s.v, s.t, s.p, r.columns).holds;
  std::printf("v=%d k=%d t=%d p=%d: %zu columns (start %d, bound %d) proof %s, best at %.2f s, %llu steps%s%s\n", s.v,
              s.k, s.t, s.p, r.columns.size(), r.startSize, r.lowerBound, ok ? "ok" : "FAILED", r.secondsToBest,
              static_cast<unsigned long long>(r.steps), r.reachedBound ? " (at bound)" : "",
              r.wallClockStop ? " (wall clock)" : "");
  // It exits with 0 when the proof holds and 1 when it fails.
  return ok ? 0 : 1;
}
