#include "untGenCommon.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>

namespace {

struct Place {
    int Key = 0;
    std::uint64_t LastUse = 0;
};

// Asks for Key, hashed to Hash, and fills the place when it was missing.
bool ask(std::span<Place> places, std::uint64_t& clock, int key, std::size_t hash) {
    bool found = false;
    Place& place = KeptPlace(places, hash, clock, [key](const Place& p) { return p.Key == key; }, found);
    if (!found) place.Key = key;
    return found;
}

TEST(KeptPlace, KeepsWhatItsSetUsedLastAndGivesUpTheOldest) {
    std::array<Place, 2 * kKeptWays> places{};
    std::uint64_t clock = 0;
    // Every key from 1 on hashes to the first set; key 100 to the second.
    for (int key = 1; key <= static_cast<int>(kKeptWays); ++key) EXPECT_FALSE(ask(places, clock, key, 0));
    EXPECT_FALSE(ask(places, clock, 100, 1));
    for (int key = 1; key <= static_cast<int>(kKeptWays); ++key) EXPECT_TRUE(ask(places, clock, key, 0)) << key;
    // Key 1 is asked again, so key 2 is now the one used least recently.
    EXPECT_TRUE(ask(places, clock, 1, 2 * kKeptWays));
    EXPECT_FALSE(ask(places, clock, 50, 0));
    EXPECT_FALSE(ask(places, clock, 2, 0));
    EXPECT_TRUE(ask(places, clock, 1, 0));
    EXPECT_TRUE(ask(places, clock, 50, 0));
    // The other set lost nothing.
    EXPECT_TRUE(ask(places, clock, 100, 1));
}

}  // namespace
