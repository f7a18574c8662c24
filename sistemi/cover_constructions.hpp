// Covering designs built by classical constructions, from the Steiner systems of
// cover_steiner.hpp and from each other; the search starts from one where it is smaller
// than its greedy start, and stops at once where it is at the Schönheim bound, since
// nothing smaller exists. Written from the constructions as the literature states them
// (see W. H. Mills and R. C. Mullin, "Coverings and packings", in Contemporary Design
// Theory, 1992, and Gordon, Kuperberg and Patashnik, "New constructions for covering
// designs", J. Combin. Designs 3 (1995)):
//
// - t = 1: the points cut into ceil(v / k) blocks.
// - Derived design: the blocks through one point of a Steiner system S(t + 1, k + 1,
//   v + 1), that point left out, are an S(t, k, v).
// - One point added: C(v, k, t) <= C(v - 1, k, t) + C(v - 1, k - 1, t - 1), a cover of
//   v - 1 points and the new point joined to a cover of the same points one size down.
// - Doubling (quadruples, t = 3, v = 2m with m even): a cover on each half, and for
//   each one-factor F of a one-factorisation of K_m, every {a, b} of F in one half
//   joined to every {c, d} of F in the other, (m - 1) m^2 / 4 blocks (the doubling of
//   Steiner quadruple systems, Hanani 1960); it starts from six points, covered by the
//   six complements of the pairs of two disjoint triangles.
// - Pairs of halves (t = 2, k even, v a multiple of k / 2): the points cut into groups
//   of k / 2, a block for each two groups.
// - Groups (t = 2): a group divisible design covers every pair from two groups once,
//   a cover of each group (widened by the points at infinity, if any) the rest. The
//   transversal design TD(k, q), q prime, k <= q: the blocks
//   {(i, a + b i) : i < k} over Z_q; and a 4-GDD of type 6^5 developed over Z15 from
//   four base blocks, found here by an exact-cover search over the orbits.
#pragma once

#include <vector>

namespace sortilux::sistemi {

// The smallest covering design of the t-subsets of the points 0..v-1 by blocks of k
// points that these constructions give (at the Schönheim bound or above it), each block
// ascending, the list sorted; empty when none applies.
std::vector<std::vector<int>> KnownDesign(int v, int k, int t);

}  // namespace sortilux::sistemi
