#pragma once
// The result list's texts, for either window: one arena of fixed blocks that
// never move, so a million appended paths cost a copy each and no
// reallocation of what is held. Removing the last text releases the blocks.
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "primitives/text.h"

namespace ui {

class TextStore {
  public:
    int Count() const { return static_cast<int>(spans_.size()); }
    std::string_view View(int i) const;  // empty for an index out of range
    int Append(std::string_view text);
    void Remove(int i);
    void Clear();

  private:
    static constexpr std::size_t kBlockSize = 1 << 20;
    struct Span {
        std::uint32_t block, offset, length;
    };
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockUsed_ = 0, blockSize_ = 0;
    std::deque<Span> spans_;
};

}  // namespace ui
