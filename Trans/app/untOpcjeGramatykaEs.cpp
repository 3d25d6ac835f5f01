/*
 * Builds the grammar page's radio groups from one table, adds a group box with a check box, and
 * moves their state between the settings and a ControlValues store. Control names tie the three
 * public functions together: the literals used in loading and storing have to match the names
 * given in the layout. Captions are looked up at each call, so they come out in the interface
 * language of that moment.
 */
#include "untOpcjeGramatykaEs.h"

#include "untStaleApp.h"
#include "untTransTeksty.h"
#include "untUstawienia.h"

namespace {

// The radio groups, top to bottom: their place, caption and items.
struct GrammarGroup {
    const char* Name;
    int Top, Height;
    int Caption;
    // Text ids in item order. The first two groups store the picked index itself, so reordering
    // their ids changes what saved settings mean.
    std::vector<int> Items;
};

const GrammarGroup kGroups[] = {
    {"rdgEsZaimekUsted", 8, 45, 916, {894, 895}},                // pan, pani
    {"rdgEsZaimekUstedes", 60, 61, 917, {807, 808, 809, 804}},   // Panowie, Panie, Państwo, wy
    {"rdgEsPodmiot", 128, 45, 811, {812, 813}},                  // man, woman
    {"rdgEsRodzajZaimkaTu", 180, 45, 886, {812, 813}},
};

constexpr int kLeft = 8;
// The gap comes to 298 - 232 - 57 = 9, so the last group is 57 high in a frame of 298 and 102 high
// in one of 343.
constexpr int kOtherTop = 232, kOtherBottomGap = kGrammarFrameHeight - kOtherTop - 57;

std::u16string text(int id) { return GetTextW(InterfaceLang, id, false); }

// Item 0 of a man-or-woman group stands for a man.
int manOrWoman(bool man) { return man ? 0 : 1; }

std::uint8_t lowByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

std::vector<ControlLook> SpanishGrammarControls(const std::string& parent, int width, int height) {
    const int inner = width - 2 * kLeft;
    std::vector<ControlLook> looks;
    for (const GrammarGroup& group : kGroups) {
        ControlLook look{group.Name, ControlKind::RadioGroup, parent, {kLeft, group.Top, inner, group.Height}};
        look.Caption = text(group.Caption);
        for (int id : group.Items) look.Items.push_back(text(id));
        look.Columns = 2;
        looks.push_back(std::move(look));
    }
    looks.push_back({"gbxEsGramInne", ControlKind::GroupBox, parent,
                     {kLeft, kOtherTop, inner, height - kOtherTop - kOtherBottomGap}, true, text(860)});
    looks.push_back({"chbEsTyWyZWielkiej", ControlKind::CheckBox, "gbxEsGramInne", {8, 20, 317, 17}, true,
                     text(765)});
    return looks;
}

void LoadSpanishGrammar(const TTransUstawienia& settings, ControlValues& values) {
    values.Set("rdgEsZaimekUsted", settings.EsZaimekUsted);
    values.Set("rdgEsZaimekUstedes", settings.EsZaimekUstedes);
    values.Set("rdgEsPodmiot", manOrWoman(settings.EsPodmiotMeski != 0));
    values.Set("rdgEsRodzajZaimkaTu", manOrWoman(settings.EsZaimekTuMeski != 0));
    values.SetChecked("chbEsTyWyZWielkiej", settings.EsTyWyZWielkiej != 0);
}

void StoreSpanishGrammar(const ControlValues& values, TTransUstawienia& settings) {
    settings.EsZaimekUsted = lowByte(values.Get("rdgEsZaimekUsted"));
    settings.EsZaimekUstedes = lowByte(values.Get("rdgEsZaimekUstedes"));
    // Item 0 is the man, so the flag reverses the index: item 0 stores 1, any other value stores
    // 0.
    settings.EsPodmiotMeski = values.Get("rdgEsPodmiot") == 0 ? 1 : 0;
    settings.EsZaimekTuMeski = values.Get("rdgEsRodzajZaimkaTu") == 0 ? 1 : 0;
    settings.EsTyWyZWielkiej = values.Checked("chbEsTyWyZWielkiej") ? 1 : 0;
}
