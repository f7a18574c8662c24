// Signed and plain text of the numbers a forecast writes, without allocating: the
// run and the check write several hundred thousand of them.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "archive/numbers.hpp"

namespace sortilux {

class NumberText {
 public:
  static NumberText Plain(double value) { return NumberText(value, false); }
  static NumberText Signed(double value) { return NumberText(value, true); }
  std::string_view view() const { return slow_.empty() ? std::string_view(buf_ + start_, end_ - start_) : slow_; }

 private:
  NumberText(double value, bool sign) {
    if (value >= 0 && value < 1e9 && value == std::floor(value)) {
      auto v = static_cast<unsigned>(value);
      start_ = end_;
      do {
        buf_[--start_] = static_cast<char>('0' + v % 10);
        v /= 10;
      } while (v != 0);
      if (sign) buf_[--start_] = ' ';
    } else {
      slow_ = sign ? SignedText(value) : PlainText(value);
    }
  }
  char buf_[16];
  int start_ = 16;
  int end_ = 16;
  std::string slow_;
};

}  // namespace sortilux
