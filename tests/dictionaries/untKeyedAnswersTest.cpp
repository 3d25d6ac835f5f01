#include "untKeyedAnswers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Table = TKeyedAnswers<int>;

// Every key hashes alike unless asked otherwise: the probes must tell the
// keys apart by their bytes.
constexpr std::size_t kSameHash = 7;

std::size_t hashOf(const std::string& key) { return std::hash<std::string>()(key); }

}  // namespace

TEST(TKeyedAnswers, FindsEachKeyWithItsTextsAmongKeysOfOneHash) {
    Table table(100, 1000);
    table.Add("casa", kSameHash, 1, "dom", "");
    table.Add("cas", kSameHash, 2, "", "");
    table.Add("casas", kSameHash, 3, "do", "my");
    table.Add(std::string("ca\0sa", 5), kSameHash, 4);
    ASSERT_EQ(table.Count(), 4u);
    const struct {
        std::string key;
        int value;
        const char* texts;
    } cases[] = {
        {"casa", 1, "dom"},
        {"cas", 2, ""},
        {"casas", 3, "domy"},
        {std::string("ca\0sa", 5), 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Table::TEntry* entry = table.Find(c.key, kSameHash);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Value, c.value);
        EXPECT_EQ(table.TextOf(*entry), c.texts);
    }
    EXPECT_EQ(table.Find("ca", kSameHash), nullptr);
    EXPECT_EQ(table.Find("casa", kSameHash + 1), nullptr);
    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.Find("casa", kSameHash), nullptr);
}

// A full table starts afresh, by count and by bytes, and keeps answering
// what it holds after growing; an answer larger than the byte bound is not
// kept and forgets nothing.
TEST(TKeyedAnswers, StaysWithinItsBoundsAndStartsAfreshWhenFull) {
    Table byCount(200, 1 << 20);
    for (int i = 0; i < 200; ++i) byCount.Add(std::to_string(i), hashOf(std::to_string(i)), i);
    EXPECT_EQ(byCount.Count(), 200u);
    for (int i = 0; i < 200; ++i) {
        const std::string key = std::to_string(i);
        const Table::TEntry* entry = byCount.Find(key, hashOf(key));
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_EQ(entry->Value, i);
    }
    byCount.Add("new", 1, -1);
    EXPECT_EQ(byCount.Count(), 1u);
    EXPECT_EQ(byCount.Find("0", hashOf("0")), nullptr);
    ASSERT_NE(byCount.Find("new", 1), nullptr);

    Table byBytes(100, 10);
    byBytes.Add("abcd", 1, 1, "ef");  // 6 bytes
    byBytes.Add("gh", 2, 2, "ij");    // 10 bytes: still within
    EXPECT_EQ(byBytes.Count(), 2u);
    byBytes.Add("too long by far", 3, 3);  // larger than the bound: not kept
    EXPECT_EQ(byBytes.Count(), 2u);
    byBytes.Add("k", 4, 4);  // 11 bytes would not fit: afresh
    EXPECT_EQ(byBytes.Count(), 1u);
    EXPECT_EQ(byBytes.Find("abcd", 1), nullptr);
    ASSERT_NE(byBytes.Find("k", 4), nullptr);
    EXPECT_EQ(byBytes.Find("too long by far", 3), nullptr);
}

// A key given in two parts is the key joined: found whole or split at any
// place, its texts after it, and told apart from keys that join the same
// bytes at another length.
TEST(TKeyedAnswers, KeysInTwoPartsAreTheirJoinedKey) {
    Table table(100, 1000);
    const std::string options("\0\x01\x02", 3);
    table.AddParts("casa", options, kSameHash, 1, "dom", "y");
    table.Add("cas", kSameHash, 2);
    table.AddParts("casa", "", kSameHash, 3, "x");
    const std::string joined = "casa" + options;
    for (std::size_t split = 0; split <= joined.size(); ++split) {
        SCOPED_TRACE(split);
        const std::string_view whole(joined);
        const Table::TEntry* entry =
            table.FindParts(whole.substr(0, split), whole.substr(split), kSameHash);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Value, 1);
        EXPECT_EQ(table.TextOf(*entry), "domy");
    }
    ASSERT_NE(table.Find(joined, kSameHash), nullptr);
    EXPECT_EQ(table.Find(joined, kSameHash)->Value, 1);
    ASSERT_NE(table.FindParts("ca", "s", kSameHash), nullptr);
    EXPECT_EQ(table.FindParts("ca", "s", kSameHash)->Value, 2);
    ASSERT_NE(table.FindParts("casa", "", kSameHash), nullptr);
    EXPECT_EQ(table.FindParts("casa", "", kSameHash)->Value, 3);
    EXPECT_EQ(table.FindParts("casa", options.substr(0, 2), kSameHash), nullptr);
    EXPECT_EQ(table.FindParts("casa", options, kSameHash + 1), nullptr);
}
