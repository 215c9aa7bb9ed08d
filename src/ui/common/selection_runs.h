#pragma once
// Selection changes that a result list queues one item at a time, handed to
// its control as runs: a million single changes would cost a million calls.
#include <cstddef>
#include <utility>
#include <vector>

namespace ui {

// Calls apply(first, last, on) for each run of queued changes (item, selected)
// to consecutive items with the same state, in the order they were queued.
template <class Apply>
void ForEachSelectionRun(const std::vector<std::pair<int, bool>>& queued, Apply apply) {
    for (std::size_t k = 0; k < queued.size();) {
        const auto [first, on] = queued[k];
        int last = first;
        std::size_t j = k + 1;
        while (j < queued.size() && queued[j].second == on && queued[j].first == last + 1)
            last = queued[j++].first;
        apply(first, last, on);
        k = j;
    }
}

}  // namespace ui
