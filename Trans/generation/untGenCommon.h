#pragma once

// Small pieces the generators share.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "untEngineText.h"

// The Polish vowels, as an item list for ending tests.
inline constexpr std::string_view kPolishVowelItems = "a,e,i,o,u,y,ą,ę,ó"_e;

// Whether S ends with a Polish vowel of either case.
bool EndsWithPolishVowel(std::string_view s);

// The generators keep their last answers in places grouped in sets of
// kKeptWays: a request hashes to a set and may sit in any of its places, so
// two requests that hash alike no longer push each other out.
inline constexpr std::size_t kKeptWays = 4;

// The place of Places (a multiple of kKeptWays) for a request that hashes to
// Hash: the one of its set that Holds it (Found), else the one of the set
// used least recently, which the caller fills.  Each place has a LastUse
// stamp (0 never used), renewed from Clock.
template <typename Place, typename Holds>
Place& KeptPlace(std::span<Place> places, std::size_t hash, std::uint64_t& clock, Holds holds, bool& found) {
    Place* const set = places.data() + hash % (places.size() / kKeptWays) * kKeptWays;
    Place* oldest = set;
    ++clock;
    for (std::size_t i = 0; i < kKeptWays; ++i) {
        if (holds(set[i])) {
            set[i].LastUse = clock;
            found = true;
            return set[i];
        }
        if (set[i].LastUse < oldest->LastUse) oldest = &set[i];
    }
    oldest->LastUse = clock;
    found = false;
    return *oldest;
}
