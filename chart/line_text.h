// A list line put together in a buffer on the stack and made into a string
// once, with one allocation of its own size: the lines are made of a few
// table texts and numbers, so their length has a small bound.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/numtext.h"

namespace xh {

class LineText {
 public:
  // Room for the longest line: names and words of the tables (a few dozen
  // bytes) and up to four numbers of kFormRoom bytes each.
  static constexpr std::size_t kRoom = 384;

  // A text beyond the room (a long translation) is cut at the room's end.
  void Add(std::string_view s) {
    const char* limit = buf_ + kRoom - 2 * kFormRoom;  // two numbers may still follow
    const std::size_t n = end_ < limit ? std::min(s.size(), static_cast<std::size_t>(limit - end_)) : 0;
    std::memcpy(end_, s.data(), n);
    end_ += n;
  }
  // Str(v).
  void AddStr(double v) { end_ = WriteStrForm(v, end_); }
  std::string Take() const { return std::string(buf_, static_cast<std::size_t>(end_ - buf_)); }

 private:
  char buf_[kRoom];
  char* end_ = buf_;
};

}  // namespace xh
