#include "untWordLists.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include <link.h>

#include "untEngineText.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool sameByte(char a, char b, bool caseSensitive) {
    return a == b || (!caseSensitive && LoCaseCharCP1250(a) == LoCaseCharCP1250(b));
}

bool sameText(std::string_view a, std::string_view b, bool caseSensitive) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameByte(a[i], b[i], caseSensitive)) return false;
    return true;
}

// First occurrence of Needle in Hay from From; npos when none.  An empty
// needle is found nowhere, as the text routines define it.
std::size_t findText(std::string_view hay, std::string_view needle, bool caseSensitive,
                     std::size_t from = 0) {
    if (needle.empty() || from > hay.size()) return npos;
    if (caseSensitive) {
        // A word searched for a few short marks: a plain scan, where the
        // library search costs more to start than to run.
        constexpr std::size_t kShortText = 64;
        if (hay.size() - from > kShortText) return hay.find(needle, from);
        if (needle.size() > hay.size() - from) return npos;
        const char first = needle.front();
        for (std::size_t at = from, last = hay.size() - needle.size(); at <= last; ++at) {
            if (hay[at] != first) continue;
            std::size_t i = 1;
            while (i < needle.size() && hay[at + i] == needle[i]) ++i;
            if (i == needle.size()) return at;
        }
        return npos;
    }
    const auto it = std::search(hay.begin() + static_cast<std::ptrdiff_t>(from), hay.end(),
                                needle.begin(), needle.end(),
                                [](char a, char b) { return sameByte(a, b, false); });
    return it == hay.end() ? npos : static_cast<std::size_t>(it - hay.begin());
}

bool inSet(const CharSet& set, char ch) { return set[ByteIndex(ch)]; }

std::size_t findInSet(std::string_view s, const CharSet& set, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (inSet(set, s[i])) return i;
    return npos;
}

bool isTrimmed(char ch) { return static_cast<unsigned char>(ch) <= 0x20; }

std::string_view trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isTrimmed(s[b])) ++b;
    while (e > b && isTrimmed(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// The high bit of each byte of X that equals B (exact: no carries between
// bytes).
std::uint64_t bytesEqualTo(std::uint64_t x, unsigned char b) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t y = x ^ (0x0101010101010101ull * b);
    return ~(((y & kLow7) + kLow7) | y | kLow7);
}

std::uint64_t load8(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// The first Ch in S from From; npos when none.  Items and rules are a few
// bytes each: eight bytes are tested at a time, where a library search
// costs more to start than to run.
std::size_t findByte(std::string_view s, char ch, std::size_t from) {
    const char* const data = s.data();
    if constexpr (std::endian::native == std::endian::little) {
        for (; from + 8 <= s.size(); from += 8) {
            const std::uint64_t hits =
                bytesEqualTo(load8(data + from), static_cast<unsigned char>(ch));
            if (hits != 0) return from + static_cast<std::size_t>(std::countr_zero(hits)) / 8;
        }
    }
    for (; from < s.size(); ++from)
        if (data[from] == ch) return from;
    return npos;
}

// Calls Test on each comma-separated item from the left until one hits.  A
// comma at the very end adds no item; an empty list has none.
template <typename Test>
bool scanItems(std::string_view items, Test test) {
    std::size_t from = 0;
    while (from < items.size()) {
        const std::size_t comma = findByte(items, ',', from);
        const std::string_view item =
            items.substr(from, comma == npos ? npos : comma - from);
        if (test(item)) return true;
        if (comma == npos) break;
        from = comma + 1;
    }
    return false;
}

// Calls Test(pattern, replacement) on each rule from the left until one hits.
// The pattern runs to the next '=' anywhere further on, the replacement from
// there to the next ','.
template <typename Test>
bool scanRules(std::string_view rules, Test test) {
    const auto find = [&](char ch, std::size_t from) { return findByte(rules, ch, from); };
    std::size_t from = 0;
    while (from < rules.size()) {
        const std::size_t eq = find('=', from);
        std::string_view pattern, replacement;
        std::size_t comma = npos;
        if (eq == npos) {
            pattern = rules.substr(from);
        } else {
            pattern = rules.substr(from, eq - from);
            comma = find(',', eq + 1);
            replacement = rules.substr(eq + 1, comma == npos ? npos : comma - eq - 1);
        }
        if (test(pattern, replacement)) return true;
        if (comma == npos) break;
        from = comma + 1;
    }
    return false;
}

// Clamps a 1-based position of a Copy-style read to a 0-based offset.
std::size_t offsetOf(std::string_view s, int pos) {
    if (pos < 1) return 0;
    return std::min(static_cast<std::size_t>(pos - 1), s.size());
}

bool posInside(std::string_view s, long long pos) {
    return pos >= 1 && pos <= static_cast<long long>(s.size());
}

constexpr std::string_view kLowerConsonants = "bcdfghjklmnprstwxzśźłżćń"_e;
constexpr std::string_view kPolishVowels = "AEIOUYaeiouyĄąĘęÓó"_e;
constexpr std::string_view kSpanishVowels = "AEIOUYaeiouyÁÉÍÓÚÜáéíóúü"_e;

// A rewrite whose results keep creating new occurrences (possible only for
// contrived Old/New pairs) stops after this many replacements; the rest of
// the text is then kept unrewritten rather than lost.
constexpr std::size_t kMaxRewrites = 1u << 24;

}  // namespace

// ---------------------------------------------------------------------------
// Word lists and item lists

namespace {

// Whether "<" + Key + ">" occurs in List: each place with an opening
// bracket and a closing one Key's length further on is compared.  Brackets
// compare exactly either way, as no letter lowers to one.
bool bracketedIn(std::string_view key, std::string_view list, bool ignoreCase) {
    const std::size_t k = key.size();
    if (list.size() < k + 2) return false;
    const std::size_t lastOpen = list.size() - k - 2;
    const char* const data = list.data();
    const auto matchesAt = [&](std::size_t at) {
        return sameText(list.substr(at + 1, k), key, !ignoreCase);
    };
    std::size_t at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight places at a time: the bytes that open a bracket, and those
        // that close one Key's length on, as bit masks.
        for (; at + 8 <= lastOpen + 1; at += 8) {
            std::uint64_t both =
                bytesEqualTo(load8(data + at), '<') & bytesEqualTo(load8(data + at + k + 1), '>');
            for (; both != 0; both &= both - 1) {
                if (matchesAt(at + static_cast<std::size_t>(std::countr_zero(both)) / 8))
                    return true;
            }
        }
    }
    for (; at <= lastOpen; ++at) {
        if (data[at] == '<' && data[at + k + 1] == '>' && matchesAt(at)) return true;
    }
    return false;
}

constexpr std::uint64_t kHashOffset = 14695981039346656037ull;
constexpr std::uint64_t kHashPrime = 1099511628211ull;

std::uint64_t hashBytes(std::string_view s) {
    std::uint64_t h = kHashOffset;
    for (char ch : s) h = (h ^ static_cast<unsigned char>(ch)) * kHashPrime;
    return h;
}

using word_lists::HasBracket;

using word_lists::kShapeBits;
using word_lists::ShapeBit;

// The words of a list: every run between a "<" and the next ">" with no
// bracket inside, lowered for a search that ignores case.  A word without
// brackets occurs as "<" + word + ">" exactly when it is one of them.  The
// words are kept in one buffer and found through an open-addressed table,
// so that a test costs one hash of the word and no allocation.
class ParsedWordList {
public:
    ParsedWordList(std::string_view list, bool ignoreCase) : text_(list) {
        std::vector<std::string_view> found;
        std::size_t open = list.find('<');
        while (open != npos) {
            const std::size_t next = list.find_first_of("<>", open + 1);
            if (next == npos) break;
            if (list[next] == '>') {
                found.push_back(list.substr(open + 1, next - open - 1));
                open = list.find('<', next + 1);
            } else {
                open = next;
            }
        }
        std::size_t capacity = 8;
        while (capacity < found.size() * 2) capacity *= 2;
        slots_.assign(capacity, Slot{});
        for (std::string_view word : found) {
            const std::size_t offset = store_.size();
            store_ += word;
            if (ignoreCase) {
                for (std::size_t i = offset; i < store_.size(); ++i)
                    store_[i] = LoCaseCharCP1250(store_[i]);
            }
            insert(offset, word.size());
        }
        // Whatever "<" + key + ">" matches, a word or a run across items,
        // begins after some "<" and ends before some ">".
        const auto edge = [&](char ch) { return ByteIndex(ignoreCase ? LoCaseCharCP1250(ch) : ch); };
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            if (list[i] == '<') afterOpen_.set(edge(list[i + 1]));
            if (list[i + 1] == '>') beforeClose_.set(edge(list[i]));
        }
    }

    // Whether "<" + Key + ">" occurs in the list read (both sides lowered
    // when it was read ignoring case).
    bool answers(std::string_view key, bool ignoreCase) const {
        if (!mayHold(key, ignoreCase)) return false;
        // A key of no word's shape can only span items, with a bracket:
        // answered here, as a word of no bracket is, without the call.
        if (!shapes_[shapeOf(key, ignoreCase)])
            return HasBracket(key) && bracketedIn(key, text_, ignoreCase);
        return holds(key, ignoreCase);
    }

    // Most words asked are no member: a first or last byte that no item
    // has rules them out before any hash.
    bool mayHold(std::string_view key, bool ignoreCase) const {
        if (key.empty()) return true;
        const auto edge = [&](char ch) { return ByteIndex(ignoreCase ? LoCaseCharCP1250(ch) : ch); };
        return afterOpen_[edge(key.front())] && beforeClose_[edge(key.back())];
    }

    // The answer for a key mayHold lets through, of some word's shape.
    [[gnu::noinline]] bool holds(std::string_view key, bool ignoreCase) const {
        if (!ignoreCase) return wordOrSpan(key, key, ignoreCase);
        // Words are short: lowered on the stack, a long one in a string.
        // Lowering leaves the brackets where they are, and makes none.
        constexpr std::size_t kStackWord = 64;
        if (key.size() <= kStackWord) {
            std::array<char, kStackWord> lowered;
            for (std::size_t i = 0; i < key.size(); ++i) lowered[i] = LoCaseCharCP1250(key[i]);
            return wordOrSpan(std::string_view(lowered.data(), key.size()), key, ignoreCase);
        }
        return wordOrSpan(LowerCaseCP1250(key), key, ignoreCase);
    }

    // The list read, to tell a buffer that now holds another.
    const std::string& text() const { return text_; }

    // Key as the list's words are kept (lowered when they are).
    bool contains(std::string_view key) const {
        if (!shapes_[shapeOf(key, false)]) return false;
        return probe(key, hashBytes(key));
    }

private:
    // The shape bit of Key as the words are kept (its edges lowered when
    // IgnoreCase); an empty key has edge bytes 0.
    static std::size_t shapeOf(std::string_view key, bool ignoreCase) {
        if (key.empty()) return ShapeBit(0, 0, 0);
        const auto edge = [&](char ch) { return ByteIndex(ignoreCase ? LoCaseCharCP1250(ch) : ch); };
        return ShapeBit(edge(key.front()), edge(key.back()), key.size());
    }

    // Kept (Key as the words are kept, of a word's length) is a word, or
    // Key holds a bracket and spans items.  No word holds a bracket, so the
    // one pass over the bytes hashes the key and looks for brackets.
    bool wordOrSpan(std::string_view kept, std::string_view key, bool ignoreCase) const {
        std::uint64_t h = kHashOffset;
        bool bracket = false;
        for (char ch : kept) {
            h = (h ^ static_cast<unsigned char>(ch)) * kHashPrime;
            bracket |= word_lists::IsBracket(ch);
        }
        if (bracket) return bracketedIn(key, text_, ignoreCase);
        return probe(kept, h);
    }

    bool probe(std::string_view key, std::uint64_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.size == kEmpty) return false;
            if (slot.size == key.size() &&
                std::string_view(store_).substr(slot.offset, slot.size) == key)
                return true;
        }
    }

    static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
    struct Slot {
        std::uint32_t offset = 0;
        std::uint32_t size = kEmpty;
    };

    void insert(std::size_t offset, std::size_t size) {
        const std::string_view word = std::string_view(store_).substr(offset, size);
        if (contains(word)) return;
        shapes_.set(shapeOf(word, false));
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hashBytes(word) & mask;
        while (slots_[i].size != kEmpty) i = (i + 1) & mask;
        slots_[i] = Slot{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size)};
    }

    std::string text_;
    std::string store_;
    std::vector<Slot> slots_;  // a power of two, at least twice the words
    std::bitset<kShapeBits> shapes_;  // of the words as kept
    CharSet afterOpen_, beforeClose_;  // lowered when read ignoring case
};

// The parts of the program image that hold this code and its literals and
// are never written: its code and its read-only data.  Bytes there cannot
// change while the program runs, so a list read from there needs no second
// look to tell that it is still the same list.
class ReadOnlyImage {
public:
    static const ReadOnlyImage& instance() {
        static const ReadOnlyImage image;
        return image;
    }

    bool holds(std::string_view s) const {
        const auto begin = reinterpret_cast<std::uintptr_t>(s.data());
        for (std::size_t i = 0; i < count_; ++i) {
            const Range& r = ranges_[i];
            if (begin >= r.begin && begin < r.end && s.size() <= r.end - begin) return true;
        }
        return false;
    }

private:
    struct Range {
        std::uintptr_t begin = 0, end = 0;
    };

    ReadOnlyImage() { dl_iterate_phdr(&ReadOnlyImage::collect, this); }

    // Keeps the segments of the loaded object that holds this unit's own
    // literals, of those the ones mapped without write access.  An object
    // found otherwise (none, or more segments than kept) leaves fewer
    // ranges, and its lists are compared as any others.
    static int collect(dl_phdr_info* info, std::size_t, void* data) {
        auto& self = *static_cast<ReadOnlyImage*>(data);
        const auto marker = reinterpret_cast<std::uintptr_t>(kLowerConsonants.data());
        bool ours = false;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& ph = info->dlpi_phdr[i];
            const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
            if (ph.p_type == PT_LOAD && marker >= begin && marker < begin + ph.p_memsz) ours = true;
        }
        if (!ours) return 0;
        for (int i = 0; i < info->dlpi_phnum && self.count_ < self.ranges_.size(); ++i) {
            const ElfW(Phdr)& ph = info->dlpi_phdr[i];
            if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) != 0) continue;
            const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
            self.ranges_[self.count_++] = Range{begin, begin + ph.p_memsz};
        }
        return 1;
    }

    std::array<Range, 8> ranges_{};
    std::size_t count_ = 0;
};

// Lists read once per thread and kept by where they lie.  The lists asked
// are mostly literals of the analysis, asked about every word of a text:
// each is read once, where a search went through the whole list every
// time.  A list at a known place is compared whole before its reading is
// used, so a buffer that now holds another list is read again; a list in
// the program's read-only image is not compared.
struct ListPlace {
    const char* data = nullptr;
    std::size_t size = 0;
    bool ignoreCase = false;
    bool operator==(const ListPlace&) const = default;
};

struct ListPlaceHash {
    std::size_t operator()(const ListPlace& p) const {
        // Multiplied, so that the top bits, which pick a front slot, mix
        // every bit of the place.
        const auto address = reinterpret_cast<std::uintptr_t>(p.data);
        const std::uint64_t mixed =
            (address ^ (static_cast<std::uint64_t>(p.size) << 40) ^ (p.ignoreCase ? 1u : 0u)) *
            0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32);
    }
};

template <class Parsed>
struct RecentList {
    ListPlace place;
    const Parsed* list = nullptr;
    bool fixed = false;  // the place lies in the read-only image
};

// The analysis asks a few hundred literal lists over and over: a
// direct-mapped front answers them without a probe of the map.  It is
// plain data, set up with the thread and reachable with no guard, so that
// the test of a literal list needs no call.
template <class Parsed>
using RecentLists = std::array<RecentList<Parsed>, 1024>;

template <class Parsed>
RecentList<Parsed>& recentAt(RecentLists<Parsed>& recent, const ListPlace& place) {
    static_assert(std::has_single_bit(std::tuple_size_v<RecentLists<Parsed>>));
    return recent[ListPlaceHash()(place) % recent.size()];
}

template <class Parsed>
class PlaceCache {
public:
    explicit PlaceCache(RecentLists<Parsed>& recent) : recent_(recent) {}
    PlaceCache(const PlaceCache&) = delete;
    PlaceCache& operator=(const PlaceCache&) = delete;
    // The front outlives the readings it points to.
    ~PlaceCache() { recent_.fill(RecentList<Parsed>{}); }

    const Parsed& at(std::string_view list, bool ignoreCase) {
        const ListPlace place{list.data(), list.size(), ignoreCase};
        RecentList<Parsed>& recent = recentAt(recent_, place);
        if (recent.list && recent.place == place && (recent.fixed || recent.list->text() == list))
            return *recent.list;
        return read(list, place, ReadOnlyImage::instance().holds(list), recent);
    }

    // The reading of List when it lies in the read-only image, or null: a
    // short list elsewhere costs less to scan than to compare.
    const Parsed* fixedAt(std::string_view list, bool ignoreCase) {
        const ListPlace place{list.data(), list.size(), ignoreCase};
        RecentList<Parsed>& recent = recentAt(recent_, place);
        if (recent.list && recent.place == place) return recent.fixed ? recent.list : nullptr;
        if (!ReadOnlyImage::instance().holds(list)) return nullptr;
        return &read(list, place, true, recent);
    }

private:
    [[gnu::noinline]] const Parsed& read(std::string_view list, const ListPlace& place, bool fixed,
                                         RecentList<Parsed>& recent) {
        auto found = lists_.find(place);
        if (found == lists_.end()) {
            if (lists_.size() >= kMaxLists) clear();
            found = lists_.emplace(place, nullptr).first;
        }
        if (!found->second || (!fixed && found->second->text() != list))
            found->second = std::make_unique<Parsed>(list, place.ignoreCase);
        recent = RecentList<Parsed>{place, found->second.get(), fixed};
        return *found->second;
    }

    void clear() {
        recent_.fill(RecentList<Parsed>{});
        lists_.clear();
    }

    // Lists built at run time take new places; the memory stays bounded.
    static constexpr std::size_t kMaxLists = 1024;
    RecentLists<Parsed>& recent_;
    std::unordered_map<ListPlace, std::unique_ptr<Parsed>, ListPlaceHash> lists_;
};

constinit thread_local RecentLists<ParsedWordList> recentWordLists{};

PlaceCache<ParsedWordList>& wordListCache() {
    thread_local PlaceCache<ParsedWordList> cache(recentWordLists);
    return cache;
}

// Every case but a literal list asked lately, kept out of line so that
// that test stays small.  A short list elsewhere (one
// word, as TextIs builds it) costs less to search than to compare with the
// list it was read from.
[[gnu::noinline]] bool inWordListRead(std::string_view key, std::string_view list,
                                      bool ignoreCase) {
    PlaceCache<ParsedWordList>& cache = wordListCache();
    if (const ParsedWordList* fixed = cache.fixedAt(list, ignoreCase))
        return fixed->answers(key, ignoreCase);
    constexpr std::size_t kShortList = 48;
    if (list.size() <= kShortList) return bracketedIn(key, list, ignoreCase);
    return cache.at(list, ignoreCase).answers(key, ignoreCase);
}

}  // namespace

bool IsInWordList(std::string_view word, std::string_view list, bool ignoreCase,
                  bool stripDigits) {
    const std::string_view key = stripDigits ? WithoutTrailingDigits(word) : word;
    const ListPlace place{list.data(), list.size(), ignoreCase};
    const RecentList<ParsedWordList>& recent = recentAt(recentWordLists, place);
    if (recent.list && recent.fixed && recent.place == place)
        return recent.list->answers(key, ignoreCase);
    return inWordListRead(key, list, ignoreCase);
}

namespace {

// A key shorter than the item fits only between brackets of the item's
// own, which the caller has found; kept out of line so that the usual tests
// stay a leaf.
[[gnu::noinline]] bool inItemWithBrackets(std::string_view key, std::string_view item,
                                          bool ignoreCase) {
    std::string list = "<";
    list += item;
    list += '>';
    return bracketedIn(key, list, ignoreCase);
}

}  // namespace

bool word_lists::IsInLiteralList(std::string_view key, const TLiteralWordList& list,
                                 bool ignoreCase) {
    if (!ignoreCase && !list.ShapeMayHold(key)) return false;
    return IsInWordList(key, list.Text(), ignoreCase, false);
}

bool word_lists::IsBracketedWordInList(std::string_view word, std::string_view item,
                                       bool ignoreCase, bool stripDigits) {
    const std::string_view key = stripDigits ? WithoutTrailingDigits(word) : word;
    // "<" + key + ">" as long as the list is the whole list; a longer key
    // never fits.
    if (key.size() == item.size()) return sameText(key, item, !ignoreCase);
    if (key.size() > item.size()) return false;
    // Most items are one plain word: the scan for a bracket answers them
    // here, without the call that builds the bracketed list.
    return HasBracket(item) && inItemWithBrackets(key, item, ignoreCase);
}

bool IsInCommaList(std::string_view item, std::string_view list) {
    // "," + Item + "," in "," + List + ",", without building either: an
    // occurrence of Item with a comma or an end of the list on each side.
    for (std::size_t at = list.find(item); at != npos; at = list.find(item, at + 1)) {
        const std::size_t end = at + item.size();
        if ((at == 0 || list[at - 1] == ',') && (end == list.size() || list[end] == ','))
            return true;
    }
    return false;
}

namespace {

// The affix tests, inlined into the item and rule scans that call them for
// every item.
[[gnu::always_inline]] inline bool startsWithText(std::string_view s, std::string_view prefix,
                                                  bool caseSensitive) {
    return prefix.size() <= s.size() && sameText(s.substr(0, prefix.size()), prefix, caseSensitive);
}

[[gnu::always_inline]] inline bool endsWithText(std::string_view s, std::string_view suffix,
                                                bool caseSensitive) {
    return suffix.size() <= s.size() &&
           sameText(s.substr(s.size() - suffix.size()), suffix, caseSensitive);
}

}  // namespace

bool StartsWith(std::string_view s, std::string_view prefix, bool caseSensitive) {
    return startsWithText(s, prefix, caseSensitive);
}

bool EndsWith(std::string_view s, std::string_view suffix, bool caseSensitive) {
    return endsWithText(s, suffix, caseSensitive);
}

bool StartsWithAny(std::string_view s, std::string_view items, bool caseSensitive) {
    return scanItems(items,
                     [&](std::string_view item) { return startsWithText(s, item, caseSensitive); });
}

bool EndsWithAny(std::string_view s, std::string_view items, bool caseSensitive) {
    return scanItems(items,
                     [&](std::string_view item) { return endsWithText(s, item, caseSensitive); });
}

void RemovePrefixAny(std::string_view s, std::string_view items, bool caseSensitive,
                     std::string& res) {
    std::string out(s);
    scanItems(items, [&](std::string_view item) {
        if (!startsWithText(s, item, caseSensitive)) return false;
        out.assign(s.substr(item.size()));
        return true;
    });
    res = std::move(out);
}

void RemoveSuffixAny(std::string_view s, std::string_view items, bool caseSensitive,
                     std::string& res) {
    std::string out(s);
    scanItems(items, [&](std::string_view item) {
        if (!endsWithText(s, item, caseSensitive)) return false;
        out.assign(s.substr(0, s.size() - item.size()));
        return true;
    });
    res = std::move(out);
}

bool EndsWithAfterSet(std::string_view s, const CharSet& set, std::string_view suffix) {
    return suffix.size() < s.size() && EndsWith(s, suffix, false) &&
           inSet(set, s[s.size() - suffix.size() - 1]);
}

bool EndsWithAnyAfterSet(std::string_view s, const CharSet& set, std::string_view items,
                         bool caseSensitive) {
    return scanItems(items, [&](std::string_view item) {
        return item.size() < s.size() && endsWithText(s, item, caseSensitive) &&
               inSet(set, s[s.size() - item.size() - 1]);
    });
}

// ---------------------------------------------------------------------------
// Rule lists

namespace {

// The rules of a list in order, as scanRules reads them.
class ParsedRuleList {
public:
    ParsedRuleList(std::string_view rules, bool /*ignoreCase*/) : text_(rules) {
        const std::string_view text = text_;
        scanRules(text, [&](std::string_view pattern, std::string_view replacement) {
            rules_.push_back({pattern, replacement});
            return false;
        });
    }
    ParsedRuleList(const ParsedRuleList&) = delete;
    ParsedRuleList& operator=(const ParsedRuleList&) = delete;

    const std::string& text() const { return text_; }

    template <typename Test>
    bool scan(Test test) const {
        for (const Rule& rule : rules_)
            if (test(rule.pattern, rule.replacement)) return true;
        return false;
    }

private:
    struct Rule {
        std::string_view pattern, replacement;  // into text_
    };
    const std::string text_;
    std::vector<Rule> rules_;
};

// The rules are tried on every form a dictionary search simulates and on
// every word a paradigm is built for, from a few tables: a table is read
// into its rules once per thread.  A short one costs less to scan than to
// look up.
constinit thread_local RecentLists<ParsedRuleList> recentRuleLists{};

const ParsedRuleList& ruleTableAt(std::string_view rules) {
    thread_local PlaceCache<ParsedRuleList> cache(recentRuleLists);
    return cache.at(rules, false);
}

template <typename Test>
bool scanRuleTable(std::string_view rules, Test test) {
    constexpr std::size_t kShortRules = 16;
    if (rules.size() <= kShortRules) return scanRules(rules, test);
    return ruleTableAt(rules).scan(test);
}

}  // namespace

bool ApplySuffixRules(std::string_view s, std::string_view rules, std::string& res,
                      bool caseSensitive) {
    std::string out;
    const bool hit =
        scanRuleTable(rules, [&](std::string_view pattern, std::string_view replacement) {
            if (!endsWithText(s, pattern, caseSensitive)) return false;
            out.assign(s.substr(0, s.size() - pattern.size()));
            out += replacement;
            return true;
        });
    if (hit) res = std::move(out);
    return hit;
}

bool ApplyPrefixRules(std::string_view s, std::string_view rules, std::string& res) {
    std::string out;
    const bool hit =
        scanRuleTable(rules, [&](std::string_view pattern, std::string_view replacement) {
            if (!startsWithText(s, pattern, true)) return false;
            out.assign(replacement);
            out += s.substr(pattern.size());
            return true;
        });
    if (hit) res = std::move(out);
    return hit;
}

namespace {

void addEdge(CharSet& edges, std::string_view pattern, bool atStart) {
    if (pattern.empty()) {
        edges.set();
        return;
    }
    edges.set(ByteIndex(LoCaseCharCP1250(atStart ? pattern.front() : pattern.back())));
}

}  // namespace

CharSet RuleEdgeBytes(std::string_view rules, bool atStart) {
    CharSet edges;
    scanRules(rules, [&](std::string_view pattern, std::string_view) {
        addEdge(edges, pattern, atStart);
        return false;
    });
    return edges;
}

CharSet ItemEdgeBytes(std::string_view items, bool atStart) {
    CharSet edges;
    scanItems(items, [&](std::string_view item) {
        addEdge(edges, item, atStart);
        return false;
    });
    return edges;
}

bool LookupRule(std::string_view key, std::string_view rules, std::string& value) {
    std::string out;
    const bool hit =
        scanRuleTable(rules, [&](std::string_view pattern, std::string_view replacement) {
            if (pattern != key) return false;
            out.assign(replacement);
            return true;
        });
    if (hit) value = std::move(out);
    return hit;
}

bool ReplaceRightmostByRules(std::string_view rules, int n, std::string& s) {
    if (n <= 0 || static_cast<std::size_t>(n) > s.size()) return false;
    const std::size_t width = static_cast<std::size_t>(n);
    for (std::size_t from = s.size() - width + 1; from >= 1; --from) {
        std::string rewritten;
        if (ApplyPrefixRules(std::string_view(s).substr(from - 1, width), rules, rewritten)) {
            s.replace(from - 1, width, rewritten);
            return true;
        }
    }
    return false;
}

bool ReplaceSuffix(std::string& s, std::string_view suffix, std::string_view rep,
                   bool caseSensitive) {
    if (!EndsWith(s, suffix, caseSensitive)) return false;
    std::string out = s.substr(0, s.size() - suffix.size());
    out += rep;
    s = std::move(out);
    return true;
}

// ---------------------------------------------------------------------------
// Substrings and affixes

bool SubstrAt(std::string_view sub, std::string_view s, int pos, bool caseSensitive) {
    return sameText(s.substr(offsetOf(s, pos), sub.size()), sub, caseSensitive);
}

bool ContainsText(std::string_view sub, std::string_view s, bool caseSensitive) {
    return findText(s, sub, caseSensitive) != npos;
}

bool ContainsAnyOf(std::string_view s, std::span<const std::string_view> items,
                   bool caseSensitive) {
    return std::any_of(items.begin(), items.end(), [&](std::string_view item) {
        return ContainsText(item, s, caseSensitive);
    });
}

bool ContainsAnyOf(std::string_view s, std::initializer_list<std::string_view> items,
                   bool caseSensitive) {
    return ContainsAnyOf(s, std::span<const std::string_view>(items.begin(), items.size()),
                         caseSensitive);
}

std::string RightStr(std::string_view s, int n) {
    if (n <= 0) return {};
    const std::size_t k = std::min(static_cast<std::size_t>(n), s.size());
    return std::string(s.substr(s.size() - k));
}

std::string DropRight(std::string_view s, int n) {
    if (n <= 0) return std::string(s);
    const std::size_t k = std::min(static_cast<std::size_t>(n), s.size());
    return std::string(s.substr(0, s.size() - k));
}

std::string DropLeft(std::string_view s, int n) {
    if (n <= 0) return std::string(s);
    const std::size_t k = std::min(static_cast<std::size_t>(n), s.size());
    return std::string(s.substr(k));
}

bool HasProperPrefix(std::string_view s, std::string_view prefix) {
    return prefix.size() < s.size() && s.starts_with(prefix);
}

bool WrapAfterPrefix(std::string& s, std::string_view prefix, std::string_view wrap) {
    if (!HasProperPrefix(s, prefix)) return false;
    std::string out(wrap);
    out += std::string_view(s).substr(prefix.size());
    out += wrap;
    s = std::move(out);
    return true;
}

char LastChar(std::string_view s) { return s.empty() ? '\0' : s.back(); }

int LastConsonantPos(std::string_view s) {
    for (std::size_t i = s.size(); i > 0; --i)
        if (kLowerConsonants.find(s[i - 1]) != npos) return static_cast<int>(i);
    return 0;
}

// ---------------------------------------------------------------------------
// Character sets on strings

bool CharAtInSet(const CharSet& set, std::string_view s, int pos) {
    return posInside(s, pos) && inSet(set, s[static_cast<std::size_t>(pos - 1)]);
}

bool CharFromEndInSet(const CharSet& set, std::string_view s, int offset) {
    const long long pos = static_cast<long long>(s.size()) + offset;
    return posInside(s, pos) && inSet(set, s[static_cast<std::size_t>(pos - 1)]);
}

bool ContainsCharOf(std::string_view s, const CharSet& set) { return findInSet(s, set) != npos; }

int CountCharsInSet(std::string_view s, const CharSet& set) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [&](char ch) { return inSet(set, ch); }));
}

int CountVowelGroups(std::string_view s, std::uint8_t langCode) {
    std::string_view vowels;
    if (langCode == 4)
        vowels = kPolishVowels;
    else if (langCode == 6)
        vowels = kSpanishVowels;
    else
        return 0;
    int groups = 0;
    bool inGroup = false;
    for (char ch : s) {
        const bool vowel = vowels.find(ch) != npos;
        if (vowel && !inGroup) ++groups;
        inGroup = vowel;
    }
    return groups;
}

void DeleteCharsInSet(std::string& s, const CharSet& set) {
    if (set.none()) return;
    s.erase(std::remove_if(s.begin(), s.end(), [&](char ch) { return inSet(set, ch); }), s.end());
}

std::string RemoveCharsInSet(std::string_view s, const CharSet& set) {
    std::string out(s);
    DeleteCharsInSet(out, set);
    return out;
}

std::string TrimLeftSet(std::string_view s, const CharSet& set) {
    std::size_t b = 0;
    while (b < s.size() && inSet(set, s[b])) ++b;
    return std::string(s.substr(b));
}

std::string TrimRightSet(std::string_view s, const CharSet& set) {
    std::size_t e = s.size();
    while (e > 0 && inSet(set, s[e - 1])) --e;
    return std::string(s.substr(0, e));
}

std::string TrimSet(std::string_view s, const CharSet& set) {
    std::size_t b = 0, e = s.size();
    while (b < e && inSet(set, s[b])) ++b;
    while (e > b && inSet(set, s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

CharSet SetFromString(std::string_view s) {
    CharSet set;
    for (char ch : s) set.set(ByteIndex(ch));
    return set;
}

std::string StringFromSet(const CharSet& set) {
    std::string out;
    for (std::size_t b = 1; b < 256; ++b)
        if (set[b]) out += static_cast<char>(b);
    return out;
}

bool CharInSet(int value, const CharSet& set) {
    return value >= 0 && value <= 255 && set[static_cast<std::size_t>(value)];
}

bool CharInSet(char ch, const CharSet& set) { return inSet(set, ch); }

std::string CommonChars(std::string_view a, std::string_view b) {
    std::string out;
    for (char ch : a)
        if (b.find(ch) != npos && out.find(ch) == npos) out += ch;
    return out;
}

bool HaveCommonChar(std::string_view a, std::string_view b) {
    return std::any_of(a.begin(), a.end(), [&](char ch) { return b.find(ch) != npos; });
}

std::string MergeChars(std::string_view s, std::string_view add, bool sorted) {
    std::string out(s);
    for (char ch : add) {
        if (out.find(ch) != npos) continue;
        if (!sorted) {
            out += ch;
            continue;
        }
        const auto at = std::find_if(out.begin(), out.end(),
                                     [&](char c) { return ByteIndex(c) >= ByteIndex(ch); });
        out.insert(at, ch);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Editing

std::string ReplaceAll(std::string_view s, std::string_view oldText, std::string_view newText) {
    if (oldText.empty()) return std::string(s);
    std::string out;
    if (newText.find(oldText) != npos) {
        // One pass: text produced by a replacement is not searched again.
        std::size_t from = 0;
        for (std::size_t at; (at = s.find(oldText, from)) != npos; from = at + oldText.size()) {
            out += s.substr(from, at - from);
            out += newText;
        }
        out += s.substr(from);
        return out;
    }
    // Replacing the first occurrence and searching again from the start is
    // the same as reading the text once and, whenever the output so far ends
    // with Old, taking Old back and reading New next: all occurrences have
    // one length, so the first to end is the first to begin, and the output
    // before it holds none.
    std::string pending;  // text still to read before the rest of S, reversed
    std::size_t next = 0, rewrites = 0;
    while (!pending.empty() || next < s.size()) {
        if (pending.empty()) {
            out += s[next++];
        } else {
            out += pending.back();
            pending.pop_back();
        }
        if (!std::string_view(out).ends_with(oldText)) continue;
        if (++rewrites > kMaxRewrites) break;
        out.resize(out.size() - oldText.size());
        pending.append(newText.rbegin(), newText.rend());
    }
    out.append(pending.rbegin(), pending.rend());
    out += s.substr(next);
    return out;
}

std::string RemoveAllOf(std::string_view s, std::span<const std::string_view> items) {
    std::string out(s);
    for (std::string_view item : items) {
        if (item.empty()) continue;
        std::string kept;
        std::size_t from = 0;
        for (std::size_t at; (at = out.find(item, from)) != npos; from = at + item.size())
            kept.append(out, from, at - from);
        kept.append(out, from);
        out = std::move(kept);
    }
    return out;
}

std::string RemoveAllOf(std::string_view s, std::initializer_list<std::string_view> items) {
    return RemoveAllOf(s, std::span<const std::string_view>(items.begin(), items.size()));
}

void RemoveBracketed(std::string& s, const CharSet& openSet) {
    std::size_t at = 0;
    while ((at = findInSet(s, openSet, at)) != npos) {
        const char closing = ClosingBracket(s[at]);
        if (closing == ' ') {
            ++at;
            continue;
        }
        const std::size_t close = s.find(closing, at + 1);
        s.erase(at, close == npos ? npos : close - at + 1);
    }
}

std::string RemoveFromMarker(std::string_view s, std::string_view marker, bool toDelimiter) {
    std::string out(s);
    if (marker.empty()) return out;
    if (!toDelimiter) {
        const std::size_t at = out.find(marker);
        if (at != npos) out.resize(at);
        return out;
    }
    // A marker that holds a blank can be rejoined across a deletion, so the
    // search resumes a marker's length before the deleted span.
    std::size_t from = 0;
    for (std::size_t at; (at = out.find(marker, from)) != npos;) {
        const std::size_t blank = out.find(' ', at + marker.size());
        out.erase(at, blank == npos ? npos : blank - at);
        from = at >= marker.size() ? at - marker.size() + 1 : 0;
    }
    return out;
}

std::string RemoveFromSetChar(std::string_view s, const CharSet& set, bool toDelimiter) {
    std::string out(s);
    if (!toDelimiter) {
        const std::size_t at = findInSet(out, set);
        if (at != npos) out.resize(at);
        return out;
    }
    for (std::size_t at = 0; (at = findInSet(out, set, at)) != npos;) {
        const std::size_t blank = out.find(' ', at + 1);
        out.erase(at, blank == npos ? npos : blank - at);
    }
    return out;
}

char ClosingBracket(char ch) {
    switch (ch) {
        case '(': return ')';
        case '<': return '>';
        case '[': return ']';
        case '{': return '}';
        default: return ' ';
    }
}

std::string StripTrailingDigits(std::string_view s) {
    while (s.size() > 1 && IsDigitChar(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// ---------------------------------------------------------------------------
// Splitting and scanning

namespace {

template <typename Stays>
bool skipWhile(std::string_view s, int& pos, bool backward, Stays stays) {
    if (pos <= 0) return false;
    while (posInside(s, pos) && stays(s[static_cast<std::size_t>(pos - 1)]))
        pos += backward ? -1 : 1;
    return posInside(s, pos);
}

}  // namespace

bool SkipWhileInSet(std::string_view s, int& pos, const CharSet& set, bool backward) {
    return skipWhile(s, pos, backward, [&](char ch) { return inSet(set, ch); });
}

bool SkipUntilInSet(std::string_view s, int& pos, const CharSet& set, bool backward) {
    return skipWhile(s, pos, backward, [&](char ch) { return !inSet(set, ch); });
}

bool SkipToAndOverSet(std::string_view s, int& pos, const CharSet& set, bool backward) {
    return SkipUntilInSet(s, pos, set, backward) && SkipWhileInSet(s, pos, set, backward);
}

void NextToken(std::string_view s, int& start, int& stop, const CharSet& delims,
               std::string& token) {
    SkipWhileInSet(s, start, delims);
    stop = start;
    SkipUntilInSet(s, stop, delims);
    std::string out;
    if (start != stop)
        out.assign(trimmed(s.substr(static_cast<std::size_t>(start - 1),
                                    static_cast<std::size_t>(stop - start))));
    token = std::move(out);
}

std::string SecondToken(std::string_view s, const CharSet& delims) {
    int pos = 1;
    SkipWhileInSet(s, pos, delims);
    if (!SkipUntilInSet(s, pos, delims)) return {};
    SkipWhileInSet(s, pos, delims);
    const int start = pos;
    SkipUntilInSet(s, pos, delims);
    if (!posInside(s, start)) return {};
    return std::string(s.substr(static_cast<std::size_t>(start - 1),
                                static_cast<std::size_t>(pos - start)));
}

std::string TextBeforeSet(std::string_view s, const CharSet& set) {
    const std::string_view t = trimmed(s);
    return std::string(t.substr(0, findInSet(t, set)));
}

void CopyUntilSet(std::string_view s, const CharSet& set, int from, bool inclusive,
                  std::string& res) {
    const std::size_t begin = offsetOf(s, from);
    std::size_t end = findInSet(s, set, begin);
    if (end == npos)
        end = s.size();
    else if (inclusive)
        ++end;
    std::string out(s.substr(begin, end - begin));
    res = std::move(out);
}

void SplitAt(std::string_view s, std::string_view sep, std::string& left, std::string& right,
             bool sepToLeft) {
    const std::size_t at = sep.empty() ? npos : s.find(sep);
    if (at == npos) {
        std::string l(s);
        right.clear();
        left = std::move(l);
        return;
    }
    const std::size_t cut = sepToLeft ? at + sep.size() : at;
    std::string l(s.substr(0, cut)), r(s.substr(cut));
    left = std::move(l);
    right = std::move(r);
}

void SplitAtPos(std::string_view s, int pos, std::string& left, std::string& right,
                bool posToLeft) {
    const long long want = static_cast<long long>(pos) - (posToLeft ? 0 : 1);
    const std::size_t cut = want <= 0 ? 0 : std::min(static_cast<std::size_t>(want), s.size());
    std::string l(s.substr(0, cut)), r(s.substr(cut));
    left = std::move(l);
    right = std::move(r);
}

void SplitAtBlankStar(std::string_view s, std::string& left, std::string& right, bool skipStar) {
    const std::size_t at = s.find(" *");
    if (at == npos) {
        std::string l(s);
        right.clear();
        left = std::move(l);
        return;
    }
    std::string l(s.substr(0, at)), r(s.substr(at + (skipStar ? 2 : 1)));
    left = std::move(l);
    right = std::move(r);
}
