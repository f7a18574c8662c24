// The constructions of cover_constructions.hpp, each built on the best of the smaller
// designs it needs (remembered, so each is built once per call).
#include "sistemi/cover_constructions.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "sistemi/cover_steiner.hpp"

namespace sortilux::sistemi {

namespace {

using Blocks = std::vector<std::vector<int>>;

// The constructions work up to 90 points and t = 3; a design above the search's column
// limit is not kept.
constexpr int kMaxPoints = 90;
constexpr int kMaxStrength = 3;
constexpr std::size_t kMaxBlocks = 65535;

bool IsPrime(int q) {
  if (q < 2) return false;
  for (int d = 2; d * d <= q; ++d) {
    if (q % d == 0) return false;
  }
  return true;
}

// The blocks of a design on points 0..n-1 carried onto the points at[0..n-1].
void AddMapped(const Blocks& design, const std::vector<int>& at, Blocks& out) {
  for (const auto& block : design) {
    std::vector<int> mapped;
    for (int x : block) mapped.push_back(at[static_cast<std::size_t>(x)]);
    std::sort(mapped.begin(), mapped.end());
    out.push_back(std::move(mapped));
  }
}

class Builder {
 public:
  const Blocks& Best(int v, int k, int t) {
    const std::array<int, 3> key{v, k, t};
    if (auto it = memo_.find(key); it != memo_.end()) return it->second;
    Blocks best;
    auto consider = [&](Blocks candidate) {
      if (candidate.empty() || candidate.size() > kMaxBlocks) return;
      if (best.empty() || candidate.size() < best.size()) best = std::move(candidate);
    };
    if (t >= 1 && t <= kMaxStrength && k >= t && v >= k && v <= kMaxPoints) {
      consider(SteinerSystem(v, k, t));
      consider(Derived(v, k, t));
      if (t == 1) consider(Partition(v, k));
      if (v == k) consider({Range(0, v)});
      consider(Extended(v, k, t));
      if (k == 4 && t == 3) {
        consider(Doubled(v));
        // Six points: the complements of the six pairs of two disjoint triangles (every
        // triple of the six holds one of those pairs in its complement).
        if (v == 6) consider({{2, 3, 4, 5}, {1, 3, 4, 5}, {0, 3, 4, 5}, {0, 1, 2, 5}, {0, 1, 2, 4}, {0, 1, 2, 3}});
      }
      if (t == 2) {
        consider(PairsOfHalves(v, k));
        consider(Transversal(v, k));
        if (v == 30 && k == 4) consider(Gdd6To5());
      }
    }
    return memo_.emplace(key, std::move(best)).first->second;
  }

 private:
  static std::vector<int> Range(int from, int to) {
    std::vector<int> points;
    for (int x = from; x < to; ++x) points.push_back(x);
    return points;
  }

  static Blocks Derived(int v, int k, int t) {
    Blocks out;
    for (auto block : SteinerSystem(v + 1, k + 1, t + 1)) {
      if (block.back() != v) continue;
      block.pop_back();
      out.push_back(std::move(block));
    }
    return out;
  }

  static Blocks Partition(int v, int k) {
    Blocks out;
    for (int from = 0; from < v; from += k) out.push_back(Range(std::min(from, v - k), std::min(from, v - k) + k));
    return out;
  }

  Blocks Extended(int v, int k, int t) {
    if (t < 2 || v - 1 < k) return {};
    Blocks out = Best(v - 1, k, t);
    const Blocks& joined = Best(v - 1, k - 1, t - 1);
    if (out.empty() || joined.empty()) return {};
    for (auto block : joined) {
      block.push_back(v - 1);
      out.push_back(std::move(block));
    }
    return out;
  }

  Blocks Doubled(int v) {
    const int m = v / 2;
    if (v % 4 != 0 || m < 4) return {};
    const Blocks& half = Best(m, 4, 3);
    if (half.empty()) return {};
    Blocks out;
    AddMapped(half, Range(0, m), out);
    AddMapped(half, Range(m, v), out);
    // The round-robin one-factorisation of K_m: in factor r, {r, m - 1} and
    // {r + i, r - i} (mod m - 1) for 0 < i < m / 2.
    for (int r = 0; r < m - 1; ++r) {
      std::vector<std::array<int, 2>> factor{{r, m - 1}};
      for (int i = 1; i < m / 2; ++i) factor.push_back({(r + i) % (m - 1), (r - i + m - 1) % (m - 1)});
      for (const auto& ab : factor) {
        for (const auto& cd : factor) {
          std::vector<int> block{ab[0], ab[1], cd[0] + m, cd[1] + m};
          std::sort(block.begin(), block.end());
          out.push_back(std::move(block));
        }
      }
    }
    return out;
  }

  static Blocks PairsOfHalves(int v, int k) {
    const int half = k / 2;
    if (k % 2 != 0 || v % half != 0 || v / half < 2) return {};
    Blocks out;
    for (int a = 0; a < v; a += half) {
      for (int b = a + half; b < v; b += half) {
        std::vector<int> block = Range(a, a + half);
        for (int x = b; x < b + half; ++x) block.push_back(x);
        out.push_back(std::move(block));
      }
    }
    return out;
  }

  // TD(k, q) on the points i q + x (group i, x in Z_q) and the v - k q points at
  // infinity, k q..v-1, added to every group.
  Blocks Transversal(int v, int k) {
    Blocks best;
    for (int q = k; q * k <= v; ++q) {
      const int infinite = v - k * q;
      if (!IsPrime(q) || infinite >= q) continue;
      const Blocks& group = Best(q + infinite, k, 2);
      if (group.empty()) continue;
      Blocks out;
      for (int a = 0; a < q; ++a) {
        for (int b = 0; b < q; ++b) {
          std::vector<int> block;
          for (int i = 0; i < k; ++i) block.push_back(i * q + (a + b * i) % q);
          out.push_back(std::move(block));
        }
      }
      for (int i = 0; i < k; ++i) {
        std::vector<int> at = Range(i * q, i * q + q);
        for (int x = k * q; x < v; ++x) at.push_back(x);
        AddMapped(group, at, out);
      }
      if (best.empty() || out.size() < best.size()) best = std::move(out);
    }
    return best;
  }

  // A 4-GDD of type 6^5 on the points x + 15 l (x in Z15, l = 0, 1), its groups the
  // points with the same x mod 5, developed over Z15 acting on x; then each group's
  // pairs covered by 3 blocks: 60 + 15 = 75 blocks, the bound.
  Blocks Gdd6To5() {
    const Blocks& group = Best(6, 4, 2);
    if (group.empty()) return {};
    Blocks out;
    const std::array<std::array<int, 4>, 4> base{{{0, 1, 12, 29}, {0, 2, 9, 21}, {0, 22, 23, 26}, {0, 16, 18, 24}}};
    for (const auto& block : base) {
      for (int d = 0; d < 15; ++d) {
        std::vector<int> moved;
        for (int p : block) moved.push_back((p % 15 + d) % 15 + 15 * (p / 15));
        std::sort(moved.begin(), moved.end());
        out.push_back(std::move(moved));
      }
    }
    for (int g = 0; g < 5; ++g) AddMapped(group, {g, g + 5, g + 10, g + 15, g + 20, g + 25}, out);
    return out;
  }

  std::map<std::array<int, 3>, Blocks> memo_;
};

}  // namespace

std::vector<std::vector<int>> KnownDesign(int v, int k, int t) {
  Builder builder;
  Blocks design = builder.Best(v, k, t);
  std::sort(design.begin(), design.end());
  design.erase(std::unique(design.begin(), design.end()), design.end());
  return design;
}

}  // namespace sortilux::sistemi
