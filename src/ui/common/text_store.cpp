/*
 * Keeps each text as a span into append-only blocks. Append copies the bytes into the last block
 * or a new one, and View slices them back out. Remove drops only the span, so the bytes stay until
 * no span is left.
 */
#include "ui/common/text_store.h"

#include <algorithm>
#include <cstring>

namespace ui {

std::string_view TextStore::View(int i) const {
    if (i < 0 || i >= Count())
        return {};
    const Span& s = spans_[static_cast<std::size_t>(i)];
    return std::string_view(blocks_[s.block].get() + s.offset, s.length);
}

int TextStore::Append(std::string_view text) {
    if (blocks_.empty() || blockUsed_ + text.size() > blockSize_) {
        // A text larger than 1 MiB gets a block of exactly its own size. The previous block's
        // unused tail is never written again, since only the back block is appended to.
        blockSize_ = std::max(kBlockSize, text.size());
        // Not zeroed first: every byte is written before it is read.
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
        blockUsed_ = 0;
    }
    std::memcpy(blocks_.back().get() + blockUsed_, text.data(), text.size());
    spans_.push_back({static_cast<std::uint32_t>(blocks_.size() - 1),
                      static_cast<std::uint32_t>(blockUsed_),
                      static_cast<std::uint32_t>(text.size())});
    blockUsed_ += text.size();
    return Count() - 1;
}

void TextStore::Remove(int i) {
    if (i < 0 || i >= Count())
        return;
    spans_.erase(spans_.begin() + i);
    if (spans_.empty())
        Clear();
}

void TextStore::Clear() {
    spans_.clear();
    spans_.shrink_to_fit();
    blocks_.clear();
    blockUsed_ = blockSize_ = 0;
}

}  // namespace ui
