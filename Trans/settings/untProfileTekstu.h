#pragma once

// Text profiles: a profile names a kind of text (ordinary text, or a subject
// field such as medicine) and stands for a set of subject-field codes.  The
// union of the ticked profiles' codes tells the engine which dictionary
// meanings to prefer.  Built-in profiles, one per subject field the product
// offers, come first; the user's own profiles, which combine several, follow.

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace registry {
class RegistrySession;
class RegistryStore;
}  // namespace registry

// A set of subject-field codes 0..255.
using TCategorySet = std::bitset<256>;

// The first code of a user's own profile.
inline constexpr int kFirstUserProfileCode = 61;

class TProfilTekstu {
public:
    std::string Name;  // 8-bit text of the interface language
    std::int32_t Code = 0;
    TCategorySet Included;  // a code above 255 is never a member
    bool Selected = false;
};

// Whether Code can be a member of a TCategorySet.
inline bool IsCategoryCode(std::int64_t code) { return code >= 0 && code <= 255; }

class TProfileTekstu {
public:
    TProfileTekstu() = default;
    TProfileTekstu(const TProfileTekstu&) = delete;
    TProfileTekstu& operator=(const TProfileTekstu&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    // The profile at Index, which is then remembered; for an index out of
    // range the profile remembered last (nullptr before the first, and after
    // that profile was deleted).
    TProfilTekstu* GetItem(int Index);
    // Appends a profile with Name and Code, including only Code (nothing for
    // a code outside 0..255), not selected; returns its index.
    int Add(std::string_view Name, std::int32_t Code);
    // Add with the name converted to 8-bit text.
    int AddWide(std::u16string_view Name, std::int32_t Code);
    // Removes the profile at Index and its code from every other profile;
    // false for an index out of range.
    bool Delete(int Index);
    void Clear();

    // The union of the selected profiles' codes and included sets; {0}, the
    // ordinary text, when that is empty and there are profiles.
    void GetActiveCategories(TCategorySet& Result) const;
    // Ticks exactly the profiles whose code is in Categories.
    void SelectByCategories(const TCategorySet& Categories);

    // Appends the profiles stored in the sub-keys "<ModeKey>\Profil0",
    // "Profil1", ... of Hive up to the first missing one; the profile at a
    // position the list already holds is overwritten instead.  A value that
    // is missing or of another kind leaves its field as it was.
    void LoadFromRegistry(const registry::RegistryStore& Hive, std::string_view ModeKey);
    // Replaces the stored profiles with the list in Hive's pending changes:
    // the old consecutive sub-keys are deleted and the list written in their
    // place, so a commit of Hive stores both or neither.  False when a change
    // could not be made (Hive is then left half-changed: discard it).
    bool SaveToRegistry(registry::RegistrySession& Hive, std::string_view ModeKey) const;

private:
    std::vector<std::unique_ptr<TProfilTekstu>> items_;
    TProfilTekstu* last_ = nullptr;
};

// The sub-key of the profile at Position: "<ModeKey>\Profil<Position>".
std::string ProfileKey(std::string_view ModeKey, int Position);
