#include "untDesktop.h"

#include <algorithm>
#include <cstdio>

#include "untUtils.h"

bool TRecordingDesktop::Taken(std::uint8_t modifiers, std::uint16_t key) const {
    if (takenElsewhere_.count({modifiers, key})) return true;
    return std::any_of(registered_.begin(), registered_.end(), [&](const HotKey& hotKey) {
        return hotKey.Modifiers == modifiers && hotKey.Key == key;
    });
}

bool TRecordingDesktop::RegisterHotKey(int Id, std::uint8_t Modifiers, std::uint16_t Key) {
    // An identifier holds one hot key at a time, as on the systems whose hot
    // keys this stands in for.
    if (IsRegistered(Id) || Taken(Modifiers, Key)) return false;
    registered_.push_back({Id, Modifiers, Key});
    return true;
}

void TRecordingDesktop::UnregisterHotKey(int Id) {
    std::erase_if(registered_, [Id](const HotKey& hotKey) { return hotKey.Id == Id; });
}

int TRecordingDesktop::SystemAnsiCodePage() {
    // The code page of the locale's language family; Polish and every
    // language this program does not know read as Central European.
    switch (LocaleLang) {
        case 2:  // French
        case 3:  // German
        case 4:  // Italian
        case kSpanishLangIndex: return 1252;
        case 6: return 1251;  // Russian
        default: return 1250;
    }
}

void TRecordingDesktop::TakeByOtherProgram(std::uint8_t Modifiers, std::uint16_t Key) {
    takenElsewhere_.insert({Modifiers, Key});
}

bool TRecordingDesktop::IsRegistered(int Id) const {
    return std::any_of(registered_.begin(), registered_.end(),
                       [Id](const HotKey& hotKey) { return hotKey.Id == Id; });
}

std::pair<std::uint8_t, std::uint16_t> TRecordingDesktop::HotKeyOf(int Id) const {
    for (const HotKey& hotKey : registered_)
        if (hotKey.Id == Id) return {hotKey.Modifiers, hotKey.Key};
    return {0, 0};
}

void TStderrMessages::ShowMessage(const std::u16string& Text) {
    std::fprintf(stderr, "%s\n", WideToUtf8(Text).c_str());
}
