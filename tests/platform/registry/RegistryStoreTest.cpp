/*
 * Checks the in-memory registry tree by itself, without text or files. Keys are reached by
 * backslash-separated paths and names match without regard to case; createKey makes missing
 * parents, whereas a value write needs its key to exist already. Reads return an optional that is
 * empty both for a missing value and for one of another kind. The tests also fix the limits on
 * depth and name length and the independence of copies.
 */
#include "RegistryStore.h"

#include <gtest/gtest.h>

using registry::RegistryStore;
using registry::Value;
using registry::ValueKind;

namespace {
constexpr std::string_view kModeKey = "SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet";
}  // namespace

TEST(RegistryStore, CreatesMissingParentsAndFindsKeysIgnoringCase) {
    RegistryStore store;
    ASSERT_TRUE(store.createKey(kModeKey));
    EXPECT_TRUE(store.keyExists("SOFTWARE"));
    EXPECT_TRUE(store.keyExists("software\\ARDENIT\\tolvane"));
    // One leading and one trailing backslash are ignored; RejectsPathsWithEmptyComponents shows
    // that two in a row are not.
    EXPECT_TRUE(store.keyExists("\\SOFTWARE\\Ardenit\\"));
    EXPECT_FALSE(store.keyExists("SOFTWARE\\Other"));
    // The parents are found despite the different case, so this adds a sibling and not a second
    // tree.
    EXPECT_TRUE(store.createKey("software\\ardenit\\TOLVANE\\PolEspInternet"));
    // The first spelling of a name is the one kept.
    EXPECT_EQ(store.subKeyNames(""), std::vector<std::string>{"SOFTWARE"});
    EXPECT_EQ(store.subKeyNames("SOFTWARE\\Ardenit\\Tolvane"),
              (std::vector<std::string>{"EspPolInternet", "PolEspInternet"}));
}

TEST(RegistryStore, RejectsPathsWithEmptyComponents) {
    RegistryStore store;
    for (std::string_view path : {"a\\\\b", "\\\\a", "a\\\\", "a\\b\\\\c"}) {
        SCOPED_TRACE(std::string(path));
        EXPECT_FALSE(store.createKey(path));
        EXPECT_FALSE(store.keyExists(path));
    }
    // A path such as a\b\\c starts with good components, yet a and b must not be left behind: the
    // path is refused before anything is created.
    EXPECT_TRUE(store.subKeyNames("").empty());
}

TEST(RegistryStore, BoundsDepthAndNameLength) {
    // A damaged file must not build a tree deep enough to exhaust the stack
    // of the recursive copy and write.
    RegistryStore store;
    std::string deep = "k";
    // Starts at 1 because deep already holds one component, so the path ends with exactly 512.
    // That depth is accepted and one more is refused; for a name the border lies between 255 and
    // 256 characters.
    for (int i = 1; i < 512; ++i) deep += "\\k";
    EXPECT_TRUE(store.createKey(deep));
    EXPECT_FALSE(store.createKey(deep + "\\k"));
    EXPECT_TRUE(store.createKey(std::string(255, 'n')));
    EXPECT_FALSE(store.createKey(std::string(256, 'n')));
    // Copies and compares the tree at its full depth, which shows that the recursion copes with
    // the deepest path allowed.
    RegistryStore copy = store;
    EXPECT_TRUE(copy == store);
}

TEST(RegistryStore, TopHoldsNoValuesAndStays) {
    RegistryStore store;
    // An empty path and a lone backslash both mean the top, which exists in a new store, cannot be
    // deleted and takes no values.
    EXPECT_TRUE(store.keyExists(""));
    EXPECT_TRUE(store.keyExists("\\"));
    EXPECT_FALSE(store.deleteKey(""));
    EXPECT_FALSE(store.writeInteger("\\", "x", 1));
}

TEST(RegistryStore, TypedValuesAreReadOnlyAsTheirKind) {
    RegistryStore store;
    store.createKey(kModeKey);
    ASSERT_TRUE(store.writeInteger(kModeKey, "TrybPracy", -7));
    // Five bytes: a, zero, F3, a quote and a backslash. The length is given because the literal
    // alone would end at the zero.
    ASSERT_TRUE(store.writeString(kModeKey, "Plik0", std::string("a\0\xF3\"\\", 5)));
    ASSERT_TRUE(store.writeBinary(kModeKey, "Okno", std::string("\x00\xFF", 2)));

    EXPECT_EQ(store.readInteger(kModeKey, "trybpracy"), -7);
    EXPECT_EQ(store.readString(kModeKey, "Plik0"), std::string("a\0\xF3\"\\", 5));
    EXPECT_EQ(store.readBinary(kModeKey, "OKNO"), std::string("\x00\xFF", 2));

    // A value of another kind is not there for the reader that expects
    // an integer: it can tell it apart from a missing one.
    EXPECT_EQ(store.readInteger(kModeKey, "Plik0"), std::nullopt);
    EXPECT_EQ(store.readString(kModeKey, "TrybPracy"), std::nullopt);
    EXPECT_EQ(store.readString(kModeKey, "Okno"), std::nullopt);
    EXPECT_TRUE(store.valueExists(kModeKey, "Plik0"));
    EXPECT_EQ(store.findValue(kModeKey, "Plik0")->kind, ValueKind::String);
    EXPECT_EQ(store.readInteger(kModeKey, "Missing"), std::nullopt);
    EXPECT_EQ(store.readInteger("SOFTWARE\\Missing", "TrybPracy"), std::nullopt);
}

TEST(RegistryStore, RewritingAValueReplacesItInPlace) {
    RegistryStore store;
    store.createKey(kModeKey);
    store.writeInteger(kModeKey, "Left", 1);
    store.writeInteger(kModeKey, "Top", 2);
    // The name matches Left despite its case, so its value changes from integer to string while
    // its place in the list and its first spelling stay.
    store.writeString(kModeKey, "LEFT", "now text");
    EXPECT_EQ(store.valueNames(kModeKey), (std::vector<std::string>{"Left", "Top"}));
    EXPECT_EQ(store.readString(kModeKey, "left"), "now text");
    EXPECT_EQ(store.readInteger(kModeKey, "Left"), std::nullopt);
}

TEST(RegistryStore, WritesNeedAnExistingKey) {
    RegistryStore store;
    EXPECT_FALSE(store.writeInteger(kModeKey, "TrybPracy", 1));
    EXPECT_FALSE(store.keyExists(kModeKey));  // a write never creates keys
    EXPECT_FALSE(store.writeString("", "AtTheTop", "x"));
    EXPECT_FALSE(store.deleteValue(kModeKey, "TrybPracy"));
}

TEST(RegistryStore, DeletingAKeyRemovesItsSubKeys) {
    RegistryStore store;
    store.createKey(std::string(kModeKey) + "\\Profil0");
    store.createKey(std::string(kModeKey) + "\\Profil1");
    store.writeInteger(std::string(kModeKey) + "\\Profil1", "Kod", 61);
    EXPECT_TRUE(store.deleteKey(std::string(kModeKey) + "\\PROFIL1"));
    EXPECT_FALSE(store.keyExists(std::string(kModeKey) + "\\Profil1"));
    EXPECT_TRUE(store.keyExists(std::string(kModeKey) + "\\Profil0"));
    // The key is already gone, so a second delete reports false.
    EXPECT_FALSE(store.deleteKey(std::string(kModeKey) + "\\Profil1"));
    // Deleting the topmost key takes the whole tree with it. Asking for the sub keys of a key that
    // no longer exists gives an empty list and not an error.
    EXPECT_TRUE(store.deleteKey("Software"));
    EXPECT_TRUE(store.subKeyNames("").empty());
    EXPECT_TRUE(store.subKeyNames(kModeKey).empty());
}

TEST(RegistryStore, DeletesOneValue) {
    RegistryStore store;
    store.createKey(kModeKey);
    store.writeInteger(kModeKey, "A", 1);
    store.writeInteger(kModeKey, "B", 2);
    EXPECT_TRUE(store.deleteValue(kModeKey, "a"));
    EXPECT_FALSE(store.valueExists(kModeKey, "A"));
    EXPECT_EQ(store.valueNames(kModeKey), std::vector<std::string>{"B"});
}

TEST(RegistryStore, CopiesAreIndependent) {
    RegistryStore store;
    store.createKey(kModeKey);
    store.writeInteger(kModeKey, "A", 1);
    RegistryStore copy = store;
    EXPECT_TRUE(copy == store);
    // Changing the copy must leave the original at 1; shared nodes would show 2 in both. The move
    // afterwards carries the changed content along.
    copy.writeInteger(kModeKey, "A", 2);
    EXPECT_EQ(store.readInteger(kModeKey, "A"), 1);
    EXPECT_FALSE(copy == store);
    RegistryStore moved = std::move(copy);
    EXPECT_EQ(moved.readInteger(kModeKey, "A"), 2);
}
