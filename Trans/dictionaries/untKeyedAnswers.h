#pragma once

// What searches answered, by the text they were asked, in one flat table:
// the texts stand in one buffer, so that keeping an answer allocates
// nothing once the buffers have grown, and forgetting every answer frees
// nothing and walks no list of answers.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

template <class TValue>
class TKeyedAnswers {
public:
    struct TEntry {
        std::size_t Hash = 0;
        std::uint32_t Begin = 0;  // the key, then the texts, in the buffer
        std::uint32_t KeyLength = 0;
        std::uint32_t TextLength = 0;
        TValue Value;
    };

    // At most MaxCount answers, and MaxBytes bytes of keys and texts, are
    // kept; a full table starts afresh.  The places of the texts are 32-bit,
    // so MaxBytes stays below their bound.
    TKeyedAnswers(std::size_t MaxCount, std::size_t MaxBytes)
        : maxCount_(MaxCount),
          maxBytes_(std::min<std::size_t>(MaxBytes,
                                          std::numeric_limits<std::uint32_t>::max() - 1)) {}

    // The entry kept for Key (of hash Hash), or nullptr.
    const TEntry* Find(std::string_view Key, std::size_t Hash) const {
        return FindParts(Key, {}, Hash);
    }
    // Find for the key Head then Tail, joined, without joining them.
    const TEntry* FindParts(std::string_view Head, std::string_view Tail, std::size_t Hash) const {
        if (slots_.empty()) return nullptr;
        const std::size_t mask = slots_.size() - 1;
        const std::size_t length = Head.size() + Tail.size();
        for (std::size_t i = Hash & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = slots_[i];
            if (slot == 0) return nullptr;
            const TEntry& entry = entries_[slot - 1];
            if (entry.Hash == Hash && entry.KeyLength == length) {
                const char* kept = bytes_.data() + entry.Begin;
                if (std::string_view(kept, Head.size()) == Head &&
                    std::string_view(kept + Head.size(), Tail.size()) == Tail)
                    return &entry;
            }
        }
    }

    // Keeps Value for Key, with Texts after the key (TextOf reads them back
    // joined).  An answer whose texts alone exceed the bound is not kept.
    void Add(std::string_view Key, std::size_t Hash, TValue Value,
             std::string_view Text1 = {}, std::string_view Text2 = {}) {
        AddParts(Key, {}, Hash, Value, Text1, Text2);
    }
    // Add for the key Head then Tail, joined, as FindParts finds it.
    void AddParts(std::string_view Head, std::string_view Tail, std::size_t Hash, TValue Value,
                  std::string_view Text1 = {}, std::string_view Text2 = {}) {
        const std::size_t keyLength = Head.size() + Tail.size();
        const std::size_t length = keyLength + Text1.size() + Text2.size();
        if (length > maxBytes_) return;
        if (entries_.size() >= maxCount_ || bytes_.size() + length > maxBytes_) Clear();
        if (2 * (entries_.size() + 1) > slots_.size()) grow();
        TEntry entry;
        entry.Hash = Hash;
        entry.Begin = static_cast<std::uint32_t>(bytes_.size());
        entry.KeyLength = static_cast<std::uint32_t>(keyLength);
        entry.TextLength = static_cast<std::uint32_t>(Text1.size() + Text2.size());
        entry.Value = Value;
        bytes_.append(Head);
        bytes_.append(Tail);
        bytes_.append(Text1);
        bytes_.append(Text2);
        entries_.push_back(entry);
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = Hash & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = static_cast<std::uint32_t>(entries_.size());
    }

    // The texts kept with Entry, joined.
    std::string_view TextOf(const TEntry& Entry) const {
        return std::string_view(bytes_.data() + Entry.Begin + Entry.KeyLength, Entry.TextLength);
    }

    void Clear() {
        if (entries_.empty()) return;
        entries_.clear();
        bytes_.clear();
        std::fill(slots_.begin(), slots_.end(), 0);
    }

    std::size_t Count() const { return entries_.size(); }

private:
    void grow() {
        slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), 0);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            std::size_t i = entries_[e].Hash & mask;
            while (slots_[i] != 0) i = (i + 1) & mask;
            slots_[i] = static_cast<std::uint32_t>(e + 1);
        }
    }

    std::size_t maxCount_;
    std::size_t maxBytes_;
    // Open addressing over the entries: 0 an empty slot, otherwise the place
    // of an entry plus one.  A power of two long, at most half full.
    std::vector<std::uint32_t> slots_;
    std::vector<TEntry> entries_;
    std::string bytes_;
};
