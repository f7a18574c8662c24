// The Steiner systems of cover_steiner.hpp: base blocks developed over a group, and the
// inversive planes.
#include "sistemi/cover_steiner.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>

namespace sortilux::sistemi {

namespace {

using Blocks = std::vector<std::vector<int>>;

// An abelian group Z_m1 x .. x Z_mr; its element (a1, .., ar) is the point
// a1 * m2 * .. * mr + .. + ar, and the point infinity, when there is one, comes after
// them and is fixed by every translation.
struct Group {
  std::vector<int> moduli;
  bool infinity = false;

  int Order() const {
    int n = 1;
    for (int m : moduli) n *= m;
    return n;
  }

  // The point x translated by the element d (d not infinity).
  int Add(int x, int d) const {
    if (x == Order()) return x;
    int sum = 0, scale = 1;
    for (auto m = moduli.rbegin(); m != moduli.rend(); ++m) {
      sum += ((x % *m + d % *m) % *m) * scale;
      x /= *m;
      d /= *m;
      scale *= *m;
    }
    return sum;
  }
};

// Every translate of every base block, each once (a block fixed by some translations
// has a short orbit and would otherwise repeat). A base block lists its points as
// group elements, each written as its coordinates, or {-1} for infinity.
Blocks Develop(const Group& group, std::initializer_list<std::initializer_list<std::initializer_list<int>>> base) {
  const int n = group.Order();
  std::set<std::vector<int>> blocks;
  for (const auto& block : base) {
    std::vector<int> points;
    for (const auto& element : block) {
      if (*element.begin() < 0) {
        points.push_back(n);
        continue;
      }
      int x = 0;
      auto m = group.moduli.begin();
      for (int coordinate : element) x = x * *m++ + coordinate;
      points.push_back(x);
    }
    for (int d = 0; d < n; ++d) {
      std::vector<int> moved;
      for (int x : points) moved.push_back(group.Add(x, d));
      std::sort(moved.begin(), moved.end());
      blocks.insert(moved);
    }
  }
  return {blocks.begin(), blocks.end()};
}

// The Miquelian inversive plane of order q, q an odd prime: GF(q^2) as a + b i with
// i^2 = r, a non-square mod q; the element a + b i is the point a + q b and infinity
// is the point q^2. The circles are the images of GF(q) with infinity under the
// Möbius maps.
Blocks InversivePlane(int q) {
  int r = 2;
  auto square = [&](int x) {
    for (int y = 1; y < q; ++y) {
      if (y * y % q == x) return true;
    }
    return false;
  };
  while (square(r)) ++r;
  struct Element {
    int a, b;
  };
  auto mul = [&](Element x, Element y) {
    return Element{(x.a * y.a + r * x.b * y.b) % q, (x.a * y.b + x.b * y.a) % q};
  };
  auto add = [&](Element x, Element y) { return Element{(x.a + y.a) % q, (x.b + y.b) % q}; };
  auto zero = [](Element x) { return x.a == 0 && x.b == 0; };
  const int n = q * q;
  std::vector<Element> inverse(n);
  for (int x = 1; x < n; ++x) {
    for (int y = 1; y < n; ++y) {
      const Element p = mul({x % q, x / q}, {y % q, y / q});
      if (p.a == 1 && p.b == 0) inverse[x] = {y % q, y / q};
    }
  }
  auto index = [&](Element x) { return x.a + q * x.b; };
  std::set<std::vector<int>> circles;
  // z -> (az + b) / (cz + d) with ad - bc != 0; the maps with c = 1 or with c = 0 and
  // d = 1 are every map once up to a common factor, enough for every circle.
  for (int ai = 0; ai < n; ++ai) {
    for (int bi = 0; bi < n; ++bi) {
      for (int ci = 0; ci <= 1; ++ci) {
        for (int di = 0; di < n; ++di) {
          if (ci == 0 && di != 1) continue;
          const Element a{ai % q, ai / q}, b{bi % q, bi / q}, c{ci, 0}, d{di % q, di / q};
          const Element ad = mul(a, d), bc = mul(b, c);
          if (ad.a == bc.a && ad.b == bc.b) continue;
          std::vector<int> circle;
          for (int z = 0; z <= q; ++z) {
            if (z == q) {  // infinity goes to a / c
              circle.push_back(ci == 0 ? n : index(mul(a, inverse[index(c)])));
              continue;
            }
            const Element x{z, 0};
            const Element num = add(mul(a, x), b), den = add(mul(c, x), d);
            circle.push_back(zero(den) ? n : index(mul(num, inverse[index(den)])));
          }
          std::sort(circle.begin(), circle.end());
          circles.insert(circle);
        }
      }
    }
  }
  return {circles.begin(), circles.end()};
}

}  // namespace

std::vector<std::vector<int>> SteinerSystem(int v, int k, int t) {
  const int key = v * 100 + k * 10 + t;
  switch (key) {
    case 2152:  // S(2, 5, 21): the projective plane of order 4 from a difference set mod 21
      return Develop({{21}}, {{{0}, {1}, {4}, {14}, {16}}});
    case 1753:  // S(3, 5, 17)
      return Develop({{17}}, {{{0}, {1}, {2}, {6}, {13}},
                              {{0}, {2}, {4}, {9}, {12}},
                              {{0}, {1}, {3}, {9}, {15}},
                              {{0}, {1}, {4}, {7}, {8}}});
    case 2542:  // S(2, 4, 25)
      return Develop({{5, 5}}, {{{0, 0}, {0, 1}, {1, 0}, {2, 2}}, {{0, 0}, {0, 2}, {1, 3}, {3, 2}}});
    case 2842:  // S(2, 4, 28)
      return Develop({{3, 3, 3}, true}, {{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {-1}},
                                         {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}},
                                         {{0, 0, 0}, {0, 1, 2}, {1, 2, 1}, {2, 2, 0}}});
    case 2043:  // S(3, 4, 20)
      return Develop({{20}}, {{{0}, {1}, {2}, {4}},
                              {{0}, {1}, {5}, {6}},
                              {{0}, {1}, {7}, {12}},
                              {{0}, {1}, {8}, {10}},
                              {{0}, {1}, {11}, {13}},
                              {{0}, {1}, {9}, {17}},
                              {{0}, {1}, {14}, {18}},
                              {{0}, {2}, {6}, {17}},
                              {{0}, {2}, {7}, {14}},
                              {{0}, {2}, {5}, {8}},
                              {{0}, {2}, {11}, {15}},
                              {{0}, {3}, {7}, {11}},
                              {{0}, {3}, {8}, {14}},
                              {{0}, {3}, {10}, {13}},
                              {{0}, {4}, {10}, {14}},
                              {{0}, {5}, {10}, {15}}});
    case 2243:  // S(3, 4, 22)
      return Develop({{22}}, {{{0}, {1}, {2}, {4}},
                              {{0}, {1}, {5}, {6}},
                              {{0}, {1}, {7}, {8}},
                              {{0}, {1}, {9}, {19}},
                              {{0}, {1}, {10}, {11}},
                              {{0}, {1}, {14}, {20}},
                              {{0}, {2}, {8}, {14}},
                              {{0}, {3}, {7}, {17}},
                              {{0}, {3}, {6}, {13}},
                              {{0}, {2}, {5}, {10}},
                              {{0}, {2}, {12}, {19}},
                              {{0}, {2}, {6}, {18}},
                              {{0}, {3}, {9}, {18}},
                              {{0}, {3}, {11}, {14}},
                              {{0}, {4}, {8}, {15}},
                              {{0}, {2}, {7}, {9}},
                              {{0}, {2}, {11}, {13}},
                              {{0}, {4}, {9}, {17}},
                              {{0}, {5}, {11}, {16}}});
    case 2643:  // S(3, 4, 26)
      return Develop({{26}},
                     {{{0}, {1}, {2}, {4}},   {{0}, {1}, {5}, {6}},   {{0}, {1}, {7}, {9}},   {{0}, {1}, {8}, {18}},
                      {{0}, {1}, {12}, {19}}, {{0}, {1}, {15}, {20}}, {{0}, {1}, {14}, {17}}, {{0}, {1}, {10}, {13}},
                      {{0}, {1}, {16}, {24}}, {{0}, {1}, {11}, {23}}, {{0}, {3}, {6}, {22}},  {{0}, {3}, {7}, {11}},
                      {{0}, {2}, {9}, {14}},  {{0}, {3}, {10}, {21}}, {{0}, {2}, {5}, {10}},  {{0}, {3}, {9}, {15}},
                      {{0}, {2}, {7}, {16}},  {{0}, {2}, {17}, {23}}, {{0}, {2}, {8}, {21}},  {{0}, {2}, {12}, {22}},
                      {{0}, {2}, {11}, {15}}, {{0}, {2}, {6}, {13}},  {{0}, {4}, {9}, {20}},  {{0}, {4}, {12}, {18}},
                      {{0}, {4}, {13}, {21}}});
    case 2843:  // S(3, 4, 28)
      return Develop({{28}},
                     {{{0}, {1}, {4}, {12}},  {{0}, {1}, {2}, {6}},   {{0}, {1}, {3}, {25}},  {{0}, {1}, {20}, {24}},
                      {{0}, {1}, {7}, {9}},   {{0}, {1}, {8}, {17}},  {{0}, {1}, {10}, {11}}, {{0}, {1}, {16}, {22}},
                      {{0}, {1}, {13}, {23}}, {{0}, {1}, {14}, {15}}, {{0}, {1}, {21}, {26}}, {{0}, {6}, {14}, {20}},
                      {{0}, {2}, {4}, {10}},  {{0}, {4}, {13}, {20}}, {{0}, {2}, {15}, {20}}, {{0}, {3}, {8}, {20}},
                      {{0}, {5}, {11}, {20}}, {{0}, {3}, {13}, {21}}, {{0}, {2}, {13}, {16}}, {{0}, {3}, {12}, {16}},
                      {{0}, {2}, {11}, {17}}, {{0}, {2}, {7}, {18}},  {{0}, {2}, {5}, {12}},  {{0}, {2}, {9}, {14}},
                      {{0}, {2}, {19}, {25}}, {{0}, {3}, {9}, {19}},  {{0}, {3}, {14}, {18}}, {{0}, {3}, {7}, {24}},
                      {{0}, {4}, {15}, {22}}, {{0}, {4}, {18}, {23}}, {{0}, {7}, {14}, {21}}});
    case 2653:  // S(3, 5, 26)
      return Develop({{26}}, {{{0}, {2}, {4}, {9}, {21}},
                              {{0}, {1}, {6}, {11}, {12}},
                              {{0}, {2}, {11}, {14}, {17}},
                              {{0}, {1}, {3}, {9}, {13}},
                              {{0}, {1}, {2}, {5}, {23}},
                              {{0}, {1}, {7}, {8}, {17}},
                              {{0}, {1}, {14}, {18}, {24}},
                              {{0}, {2}, {6}, {13}, {18}},
                              {{0}, {2}, {10}, {15}, {22}},
                              {{0}, {3}, {7}, {10}, {18}}});
    case 1043:  // S(3, 4, 10)
      return InversivePlane(3);
    case 2663:  // S(3, 6, 26)
      return InversivePlane(5);
    default:
      return {};
  }
}

}  // namespace sortilux::sistemi
