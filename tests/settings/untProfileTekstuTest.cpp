/*
 * Checks how a list of text profiles becomes a set of active category codes and how the list is
 * stored in the registry. Each profile has a code, a set of included codes and a selected flag,
 * and GetActiveCategories joins the codes and sets of the selected ones. In the store a list is a
 * row of subkeys Profil0, Profil1 and so on, and loading lays them over the profiles already
 * present, position by position. The last tests go through the whole settings object, where
 * built-in profiles keep their own codes and sets whatever the store says.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Registry.h"
#include "SettingsFixture.h"
#include "untProfileTekstu.h"

namespace {

// Codes must not be negative: the cast would turn one into a huge position.
TCategorySet setOf(std::initializer_list<int> codes) {
    TCategorySet set;
    for (int code : codes) set.set(static_cast<std::size_t>(code));
    return set;
}

struct ProfileSpec {
    int code;
    std::vector<int> included;  // replaces the own code when not empty
    bool selected;
};

// Appends to the list, so positions match the order of the specs only when it starts empty. A spec
// without included codes keeps what Add put in, the own code if it fits the set. Otherwise the set
// is emptied first, which makes it possible to build a profile that lacks its own code, such as
// {7, {9}, true}.
void fill(TProfileTekstu& list, const std::vector<ProfileSpec>& specs) {
    for (const ProfileSpec& spec : specs) {
        TProfilTekstu& profile =
            *list.GetItem(list.Add("p" + std::to_string(spec.code), spec.code));
        if (!spec.included.empty()) {
            profile.Included.reset();
            for (int code : spec.included) profile.Included.set(static_cast<std::size_t>(code));
        }
        profile.Selected = spec.selected;
    }
}

// The same path as the fixture's mode 3 key, so profiles written below it are found by start().
constexpr const char* kKey = "SOFTWARE\\Ardenit\\Tolvane\\EspPolInternet";
std::string profileKey(int i) { return std::string(kKey) + "\\Profil" + std::to_string(i); }

}  // namespace

// Code 0 stands in when a list with profiles yields no code, either because nothing is selected or
// because the only selected code, 300, does not fit the set; an empty list yields an empty set. In
// the row with two fields, profile 61 brings 3 and 25 but not the 4, 44 and 48 of profile 3, nor
// the 42 of profile 25.
TEST(TProfileTekstu, ActiveCategories) {
    struct Row {
        const char* name;
        std::vector<ProfileSpec> profiles;
        TCategorySet expected;
    } rows[] = {
        {"empty list", {}, {}},
        {"nothing selected: ordinary text",
         {{0, {}, false}, {25, {25, 42, 48}, false}},
         setOf({0})},
        {"medicine only", {{0, {}, false}, {25, {25, 42, 48}, true}}, setOf({25, 42, 48})},
        // Inclusion is one level deep: codes, not the sets of their profiles.
        {"user profile of two fields",
         {{3, {3, 4, 44, 48}, false}, {25, {25, 42, 48}, false}, {61, {3, 25}, true}},
         setOf({61, 3, 25})},
        {"own code counts even when not included", {{7, {9}, true}}, setOf({7, 9})},
        {"code above 255 never enters", {{300, {}, true}}, setOf({0})},
        {"two selected profiles", {{5, {5, 58}, true}, {11, {2, 11}, true}}, setOf({2, 5, 11, 58})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TProfileTekstu list;
        fill(list, row.profiles);
        TCategorySet result = setOf({200});  // stale content goes
        list.GetActiveCategories(result);
        EXPECT_EQ(result, row.expected);
    }
}

TEST(TProfileTekstu, AddIncludesOnlyItsOwnCode) {
    TProfileTekstu list;
    EXPECT_EQ(list.Add("a", 12), 0);
    // Codes outside 0..255 are accepted, but the profile starts with an empty set since its code
    // has no place there.
    EXPECT_EQ(list.Add("b", 256), 1);
    EXPECT_EQ(list.AddWide(u"żółw", -1), 2);
    EXPECT_EQ(list.GetItem(0)->Included, setOf({12}));
    EXPECT_TRUE(list.GetItem(1)->Included.none());
    EXPECT_TRUE(list.GetItem(2)->Included.none());
    EXPECT_EQ(list.GetItem(2)->Name, "żółw"_e);
    EXPECT_FALSE(list.GetItem(0)->Selected);
}

TEST(TProfileTekstu, DeleteRemovesTheCodeFromEveryOtherProfile) {
    TProfileTekstu list;
    fill(list, {{61, {61, 62, 3}, false}, {62, {}, false}, {63, {62, 63}, false}});
    EXPECT_FALSE(list.Delete(3));
    EXPECT_FALSE(list.Delete(-1));
    // Removes code 62 from both neighbours: {61, 62, 3} becomes {61, 3} and {62, 63} becomes {63}.
    // The refused indexes before it change nothing, and the third profile moves up to position 1.
    EXPECT_TRUE(list.Delete(1));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0)->Included, setOf({61, 3}));
    EXPECT_EQ(list.GetItem(1)->Included, setOf({63}));
}

TEST(TProfileTekstu, GetItemOutOfRangeGivesTheLastOneReturned) {
    TProfileTekstu list;
    EXPECT_EQ(list.GetItem(0), nullptr);
    fill(list, {{0, {}, false}, {1, {}, false}, {2, {}, false}});
    // This call sets the remembered profile; fill also goes through GetItem, so without it the
    // third profile would be the last one returned.
    TProfilTekstu* second = list.GetItem(1);
    EXPECT_EQ(list.GetItem(7), second);
    EXPECT_EQ(list.GetItem(-1), second);
    // Once that profile is gone it is not handed out any more.
    list.Delete(1);
    EXPECT_EQ(list.GetItem(7), nullptr);
    // Makes the list remember a live profile again, so that Clear has something to forget; a
    // pointer kept past it would dangle.
    list.GetItem(0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetItem(0), nullptr);
}

TEST(TProfileTekstu, SelectByCategories) {
    TProfileTekstu list;
    fill(list, {{0, {}, true}, {3, {}, false}, {25, {}, false}, {300, {}, true}});
    // Sets the flag both ways: 3 and 25 are switched on, 0 and 300 are switched off, and 44 has no
    // profile and is passed over.
    list.SelectByCategories(setOf({3, 25, 44}));
    std::vector<bool> selected;
    for (int i = 0; i < list.Count(); ++i) selected.push_back(list.GetItem(i)->Selected);
    EXPECT_EQ(selected, (std::vector<bool>{false, true, true, false}));
}

TEST_F(SettingsStoreTest, ProfilesSaveAndLoadRoundTrip) {
    TProfileTekstu saved;
    fill(
        saved,
        {{0, {}, false}, {25, {25, 42, 48}, true}, {61, {61, 3, 25, 255}, true}, {300, {}, false}});
    saved.GetItem(2)->Name = "moje łódki"_e;
    // A store as stale as a real one: more profiles than will be written.
    registry::RegistryStore store;
    // Six old subkeys against four saved profiles: if Profil4 and Profil5 survived the save, the
    // next load would take them for profiles.
    for (int i = 0; i < 6; ++i) store.createKey(profileKey(i));
    store.writeInteger(profileKey(5), "Kod", 99);
    storeUserHive(store);
    auto session = registry::RegistrySession::open(registry::RegistryRoot::CurrentUser, false);
    ASSERT_TRUE(session);
    ASSERT_TRUE(saved.SaveToRegistry(*session, kKey));
    // userStore() reads the file again, so the checks below see the save only once the session has
    // been committed.
    ASSERT_TRUE(session->commit().ok);

    const registry::RegistryStore written = userStore();
    EXPECT_FALSE(written.keyExists(profileKey(4)));
    EXPECT_FALSE(written.keyExists(profileKey(5)));
    // Included codes are numbered from 0 in ascending order, not in the order given: {61, 3, 25,
    // 255} is stored as 3, 25, 61, 255, and there is no Zawiera4. The profile with code 300 has an
    // empty set and so no Zawiera0.
    EXPECT_EQ(written.readInteger(profileKey(2), "Zawiera0"), 3);
    EXPECT_EQ(written.readInteger(profileKey(2), "Zawiera2"), 61);
    EXPECT_EQ(written.readInteger(profileKey(2), "Zawiera3"), 255);
    EXPECT_FALSE(written.valueExists(profileKey(2), "Zawiera4"));
    EXPECT_FALSE(written.valueExists(profileKey(3), "Zawiera0"));

    TProfileTekstu loaded;
    loaded.LoadFromRegistry(written, kKey);
    ASSERT_EQ(loaded.Count(), saved.Count());
    for (int i = 0; i < saved.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.GetItem(i)->Name, saved.GetItem(i)->Name);
        EXPECT_EQ(loaded.GetItem(i)->Code, saved.GetItem(i)->Code);
        EXPECT_EQ(loaded.GetItem(i)->Included, saved.GetItem(i)->Included);
        EXPECT_EQ(loaded.GetItem(i)->Selected, saved.GetItem(i)->Selected);
    }
}

TEST(TProfileTekstu, LoadStopsAtAGapAndPassesOverBadValues) {
    registry::RegistryStore store;
    // Position 3 is left out, so loading ends after three profiles and Profil4 is never read.
    for (int i : {0, 1, 2, 4}) {
        store.createKey(profileKey(i));
        store.writeInteger(profileKey(i), "Kod", 61 + i);
    }
    store.writeString(profileKey(0), "Nazwa", "pierwszy");
    store.writeInteger(profileKey(0), "Wybrany", 1);
    // A bad value is passed over but does not end the numbering; only a missing one does. From
    // Zawiera0 to Zawiera4 just 7 and 9 are taken, and the absent Zawiera5 keeps the 10 out. With
    // the own code 61 the set becomes {61, 7, 9}.
    store.writeInteger(profileKey(0), "Zawiera0", 300);  // outside 0..255
    store.writeInteger(profileKey(0), "Zawiera1", -2);
    store.writeInteger(profileKey(0), "Zawiera2", 7);
    store.writeString(profileKey(0), "Zawiera3", "8");  // another kind: passed over
    store.writeInteger(profileKey(0), "Zawiera4", 9);
    store.writeInteger(profileKey(0), "Zawiera6", 10);  // after a gap
    store.writeString(profileKey(1), "Wybrany", "1");
    store.writeInteger(profileKey(1), "Nazwa", 5);
    // Replaces the integer written in the loop, so this profile has no usable code and keeps 0,
    // which is why its set is {0, 20}.
    store.writeString(profileKey(1), "Kod", "x");
    store.writeInteger(profileKey(1), "Zawiera0", 20);
    // A code above 255 is valid as a code but cannot enter the set, which stays empty.
    store.writeInteger(profileKey(2), "Kod", 300);

    TProfileTekstu list;
    list.LoadFromRegistry(store, kKey);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0)->Name, "pierwszy");
    EXPECT_TRUE(list.GetItem(0)->Selected);
    EXPECT_EQ(list.GetItem(0)->Included, setOf({61, 7, 9}));
    // The bad values leave the new profile as it was made.
    EXPECT_EQ(list.GetItem(1)->Name, "");
    EXPECT_FALSE(list.GetItem(1)->Selected);
    EXPECT_EQ(list.GetItem(1)->Code, 0);
    EXPECT_EQ(list.GetItem(1)->Included, setOf({0, 20}));
    EXPECT_EQ(list.GetItem(2)->Code, 300);
    EXPECT_TRUE(list.GetItem(2)->Included.none());
}

TEST(TProfileTekstu, LoadOverwritesTheProfilesAtStoredPositions) {
    registry::RegistryStore store;
    store.createKey(profileKey(0));
    // Only this value is stored, so the profile at position 0 keeps its code 4. Position 1 has no
    // subkey and is left as it was, not removed.
    store.writeInteger(profileKey(0), "Wybrany", 1);
    TProfileTekstu list;
    fill(list, {{4, {}, false}, {5, {}, false}});
    list.LoadFromRegistry(store, kKey);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.GetItem(0)->Selected);
    EXPECT_EQ(list.GetItem(0)->Code, 4);
    EXPECT_FALSE(list.GetItem(1)->Selected);
}

// ---- The settings' built-in profiles ------------------------------------------------

TEST_F(SettingsTest, BuiltInProfilesTakeCodesAndSetsNeverFromTheStore) {
    // A store with a built-in profile changed and only ten profiles kept.
    registry::RegistryStore store;
    store.createKey(kMode3Key);
    for (int i = 0; i < 10; ++i) {
        store.createKey(profileKey(i));
        // Position 9 is stored with code 55, yet it must come back as 9 with the built-in set {9,
        // 40, 46}.
        store.writeInteger(profileKey(i), "Kod", i == 9 ? 55 : i);
    }
    // Would put 30 into the set of profile 3 if stored sets counted for built-in profiles.
    store.writeInteger(profileKey(3), "Zawiera0", 30);
    store.writeInteger(profileKey(8), "Wybrany", 1);
    store.writeString(profileKey(8), "Nazwa", "old name");
    storeUserHive(store);
    start();

    // The built-in profiles are all there although the store holds ten; those without a subkey
    // keep their defaults.
    ASSERT_EQ(s().Profiles.Count(), 46);
    struct Row {
        int position;
        TCategorySet included;
    } rows[] = {
        {3, setOf({3, 4, 44, 48})},
        {9, setOf({9, 40, 46})},
        {8, setOf({8, 52, 53})},
        {25, setOf({25, 42, 48})},
        {44, setOf({44, 50})},
        {20, setOf({20, 22, 34, 41})},
        {0, setOf({0})},
        {45, setOf({45})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.position);
        const TProfilTekstu& profile = *s().Profiles.GetItem(row.position);
        EXPECT_EQ(profile.Code, row.position);
        EXPECT_EQ(profile.Included, row.included);
    }
    // The selected flag is the part taken from the store; the stored "old name" loses to the
    // built-in name.
    EXPECT_TRUE(s().Profiles.GetItem(8)->Selected);
    EXPECT_EQ(s().Profiles.GetItem(8)->Name, "ekonomia");
    EXPECT_FALSE(s().Profiles.GetItem(30)->Selected);
}

TEST_F(SettingsTest, UserProfilesKeepTheirStoredSets) {
    start();
    // Lands at position 46, the first after the built-in ones, where the stored code and set do
    // count.
    const int index = s().Profiles.Add("moje", 61);
    s().Profiles.GetItem(index)->Included.set(3).set(25);
    s().Profiles.GetItem(index)->Selected = true;
    ASSERT_TRUE(s().SaveAll());
    s().LoadAll(true);
    // Loading again writes over the profile already at position 46 and does not add a second copy.
    ASSERT_EQ(s().Profiles.Count(), 47);
    EXPECT_EQ(s().Profiles.GetItem(46)->Included, setOf({61, 3, 25}));
    TCategorySet active;
    s().Profiles.GetActiveCategories(active);
    // Profiles 3 and 25 are not selected themselves, so their further codes 4, 42, 44 and 48 stay
    // out.
    EXPECT_EQ(active, setOf({61, 3, 25}));
}
