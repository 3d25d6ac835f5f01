/*
 * Keeps an ordered list of text profiles, merges the ticked ones into one set of codes, and stores
 * the list in numbered registry sub-keys. A profile's index in the list is also its number in the
 * registry, and loading and saving build their names with the same two helpers. Codes pass
 * IsCategoryCode before they are used as bit positions.
 */
#include "untProfileTekstu.h"

#include "Registry.h"
#include "untUtils.h"

TProfilTekstu* TProfileTekstu::GetItem(int Index) {
    // The list holds pointers, so the remembered profile stays where it is when the vector grows.
    if (Index >= 0 && Index < Count()) last_ = items_[static_cast<std::size_t>(Index)].get();
    return last_;
}

int TProfileTekstu::Add(std::string_view Name, std::int32_t Code) {
    auto profile = std::make_unique<TProfilTekstu>();
    profile->Name = Name;
    profile->Code = Code;
    // The check is needed because bitset::set throws for a position outside the set.
    if (IsCategoryCode(Code)) profile->Included.set(static_cast<std::size_t>(Code));
    items_.push_back(std::move(profile));
    return Count() - 1;
}

int TProfileTekstu::AddWide(std::u16string_view Name, std::int32_t Code) {
    return Add(WideToAnsi(Name, 1), Code);
}

bool TProfileTekstu::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return false;
    const auto position = items_.begin() + Index;
    // The code is read before the erase, which destroys the profile.
    const std::int32_t code = (*position)->Code;
    // The remembered profile must not outlive its deletion.
    if (last_ == position->get()) last_ = nullptr;
    items_.erase(position);
    if (IsCategoryCode(code))
        for (auto& profile : items_) profile->Included.reset(static_cast<std::size_t>(code));
    return true;
}

// Going through Delete also clears last_, so GetItem answers nullptr afterwards.
void TProfileTekstu::Clear() {
    while (Count() > 0) Delete(0);
}

void TProfileTekstu::GetActiveCategories(TCategorySet& Result) const {
    Result.reset();
    for (const auto& profile : items_) {
        if (!profile->Selected) continue;
        // Code is added separately because Included may lack it, for instance after Delete removed
        // another profile with the same code.
        if (IsCategoryCode(profile->Code)) Result.set(static_cast<std::size_t>(profile->Code));
        Result |= profile->Included;
    }
    if (Result.none() && !items_.empty()) Result.set(0);
}

void TProfileTekstu::SelectByCategories(const TCategorySet& Categories) {
    // Every profile is assigned, so earlier ticks are lost, and a code outside 0..255 ends up
    // unticked.
    for (auto& profile : items_)
        profile->Selected = IsCategoryCode(profile->Code) &&
                            Categories.test(static_cast<std::size_t>(profile->Code));
}

std::string ProfileKey(std::string_view ModeKey, int Position) {
    std::string key(ModeKey);
    key += "\\Profil";
    key += std::to_string(Position);
    return key;
}

namespace {
std::string IncludedName(int k) { return "Zawiera" + std::to_string(k); }
}  // namespace

void TProfileTekstu::LoadFromRegistry(const registry::RegistryStore& Hive,
                                      std::string_view ModeKey) {
    for (int i = 0;; ++i) {
        const std::string key = ProfileKey(ModeKey, i);
        if (!Hive.keyExists(key)) break;
        while (Count() <= i) Add("", 0);
        TProfilTekstu& profile = *items_[static_cast<std::size_t>(i)];
        if (auto selected = Hive.readInteger(key, "Wybrany")) profile.Selected = *selected != 0;
        if (auto name = Hive.readString(key, "Nazwa")) profile.Name = *name;
        if (auto code = Hive.readInteger(key, "Kod")) {
            profile.Code = *code;
            // The set is emptied only when a code was read. Without "Kod", the stored members
            // below are added to what the profile already included.
            profile.Included.reset();
            if (IsCategoryCode(*code)) profile.Included.set(static_cast<std::size_t>(*code));
        }
        // The members are numbered without gaps; one of another kind is
        // passed over, the numbering goes on.
        for (int k = 0; Hive.valueExists(key, IncludedName(k)); ++k)
            if (auto member = Hive.readInteger(key, IncludedName(k));
                member && IsCategoryCode(*member))
                profile.Included.set(static_cast<std::size_t>(*member));
    }
}

bool TProfileTekstu::SaveToRegistry(registry::RegistrySession& Hive,
                                    std::string_view ModeKey) const {
    // Old keys go first because a shorter list would leave some behind: with five stored and three
    // to save, Profil3 and Profil4 would be loaded again next time.
    for (int k = 0; Hive.store().keyExists(ProfileKey(ModeKey, k)); ++k)
        if (!Hive.deleteKey(ProfileKey(ModeKey, k))) return false;
    for (int i = 0; i < Count(); ++i) {
        const TProfilTekstu& profile = *items_[static_cast<std::size_t>(i)];
        const std::string key = ProfileKey(ModeKey, i);
        if (!Hive.createKey(key) || !Hive.writeInteger(key, "Wybrany", profile.Selected ? 1 : 0) ||
            !Hive.writeString(key, "Nazwa", profile.Name) ||
            !Hive.writeInteger(key, "Kod", profile.Code))
            return false;
        // k counts written members, not codes, because loading stops at the first missing number:
        // {0, 5, 61} is stored as Zawiera0 = 0, Zawiera1 = 5, Zawiera2 = 61.
        int k = 0;
        for (std::size_t code = 0; code < profile.Included.size(); ++code)
            if (profile.Included.test(code) &&
                !Hive.writeInteger(key, IncludedName(k++), static_cast<std::int32_t>(code)))
                return false;
    }
    return true;
}
