// Known block designs that are covering designs at the Schönheim bound, built by the
// classical constructions; the search starts from one where it exists instead of its
// greedy start, and stops at once, since nothing smaller exists.
//
// - Designs developed from base blocks over an abelian group (Bose 1939; the cyclic
//   and 1-rotational method): every translate of every base block, with a point
//   infinity fixed by the translations where the design has one. The base blocks were
//   found here by an exact-cover search over the orbits of the group (Knuth's
//   Algorithm X): for the Steiner systems S(2, 4, 25) over Z5 x Z5, S(2, 4, 28) over
//   Z3 x Z3 x Z3 plus infinity, the cyclic Steiner quadruple systems S(3, 4, v),
//   v = 20, 22, 26, 28, over Zv (Hanani 1960 proved they exist for all v = 2, 4 mod 6),
//   and a cyclic S(3, 5, 26) over Z26.
// - The Miquelian inversive plane of order q (q prime): the points of the projective
//   line over GF(q^2), the circles the images of the line over GF(q) under the Möbius
//   maps z -> (az + b) / (cz + d); a Steiner system S(3, q + 1, q^2 + 1) (see
//   Dembowski, "Finite Geometries", 1968, 6.1): q = 3 gives S(3, 4, 10), q = 5 gives
//   S(3, 6, 26).
#pragma once

#include <vector>

namespace sortilux::sistemi {

// The blocks of a Steiner system S(t, k, v) this file builds, on the points 0..v-1,
// each ascending, the list sorted; empty when there is none here. Each is a covering
// design with C(v, t) / C(k, t) blocks, the Schönheim bound L(v, k, t).
std::vector<std::vector<int>> KnownDesign(int v, int k, int t);

}  // namespace sortilux::sistemi
