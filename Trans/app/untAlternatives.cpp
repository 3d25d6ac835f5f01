#include "untAlternatives.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "untCharSets.h"

namespace {

// The order of the lists: byte order of the lower-cased texts, with the
// program's own case tables, so it is the same on every system.
bool lowerLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(LoCaseCharCP1250(a[i]));
        const auto y = static_cast<unsigned char>(LoCaseCharCP1250(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

bool entryLess(const TAltEntry& a, const TAltEntry& b) { return lowerLess(a.Word, b.Word); }

}  // namespace

void TAltLists::Insert(std::string_view word, std::string_view context, std::string_view source,
                       std::string_view whole) {
    entries_.push_back({std::string(word), std::string(context), std::string(source), std::string(whole)});
}

void TAltLists::Insert(TAltEntry entry) { entries_.push_back(std::move(entry)); }

void TAltLists::order() const {
    if (ordered_ == entries_.size()) return;
    const auto fresh = entries_.begin() + static_cast<std::ptrdiff_t>(ordered_);
    // Newest first among equal tokens: reverse the new entries, sort them
    // stably, then merge them in ahead of the equal older ones.
    std::reverse(fresh, entries_.end());
    std::stable_sort(fresh, entries_.end(), entryLess);
    std::vector<TAltEntry> merged;
    merged.reserve(entries_.size());
    std::merge(std::make_move_iterator(fresh), std::make_move_iterator(entries_.end()),
               std::make_move_iterator(entries_.begin()), std::make_move_iterator(fresh),
               std::back_inserter(merged), entryLess);
    entries_ = std::move(merged);
    ordered_ = entries_.size();
}

int TAltLists::FindFirst(std::string_view token) const {
    order();
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), token,
                                     [](const TAltEntry& e, std::string_view t) { return lowerLess(e.Word, t); });
    if (at == entries_.end() || lowerLess(token, at->Word)) return -1;
    return static_cast<int>(at - entries_.begin());
}

const TAltEntry& TAltLists::At(int index) const {
    static const TAltEntry kNone;
    order();
    return index >= 0 && index < Count() ? entries_[static_cast<std::size_t>(index)] : kNone;
}

void TAltLists::Clear() {
    entries_.clear();
    ordered_ = 0;
}
