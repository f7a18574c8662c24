// Steiner systems S(t, k, v): every t-subset of the points in exactly one block, so
// C(v, t) / C(k, t) blocks, the Schönheim bound. The ones the covering search does not
// reach in its budget, and the ones the constructions of cover_constructions.hpp build
// from.
//
// - Designs developed from base blocks over an abelian group (Bose 1939; the cyclic
//   and 1-rotational method): every translate of every base block, with a point
//   infinity fixed by the translations where the design has one. The base blocks were
//   found here by an exact-cover search over the orbits of the group (Knuth's
//   Algorithm X): for the Steiner systems S(2, 4, 25) over Z5 x Z5, S(2, 4, 28) over
//   Z3 x Z3 x Z3 plus infinity, the cyclic Steiner quadruple systems S(3, 4, v),
//   v = 20, 22, 26, 28, over Zv (Hanani 1960 proved they exist for all v = 2, 4 mod 6),
//   a cyclic S(3, 5, 26) over Z26 and a cyclic S(3, 5, 17) over Z17. S(2, 5, 21), the
//   projective plane of order 4, is developed from Singer's difference set
//   {0, 1, 4, 14, 16} mod 21 (Singer 1938).
// - The Miquelian inversive plane of order q (q prime): the points of the projective
//   line over GF(q^2), the circles the images of the line over GF(q) under the Möbius
//   maps z -> (az + b) / (cz + d); a Steiner system S(3, q + 1, q^2 + 1) (see
//   Dembowski, "Finite Geometries", 1968, 6.1): q = 3 gives S(3, 4, 10), q = 5 gives
//   S(3, 6, 26).
#pragma once

#include <vector>

namespace sortilux::sistemi {

// The blocks of the Steiner system S(t, k, v) on the points 0..v-1, each ascending, the
// list sorted; empty when there is none here.
std::vector<std::vector<int>> SteinerSystem(int v, int k, int t);

}  // namespace sortilux::sistemi
