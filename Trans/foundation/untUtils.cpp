#include "untUtils.h"

#include <cstdlib>
#include <string_view>

#include "untInitAppTrans.h"

bool IsWindowsNT = true;
std::uint8_t LocaleLang = 0;

std::uint8_t LangOfLocaleId(int localeId) {
    switch (localeId) {
        case 1034: case 2058: case 3082: return 5;
        case 1031: case 2055: case 3079: case 4103: case 5127: return 3;
        case 1036: case 2060: case 3084: return 2;
        case 1040: case 2064: return 4;
        case 1049: return 6;
        default: return 0;
    }
}

std::uint8_t LangOfThreadLocale() {
    // The POSIX locale name stands in for the locale identifier: its language
    // part picks the same Lang as the identifiers of that language would.
    const char* name = nullptr;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        name = std::getenv(var);
        if (name && *name) break;
    }
    if (!name) return 0;
    const std::string_view lang = std::string_view(name).substr(0, 2);
    if (lang == "es") return LangOfLocaleId(3082);
    if (lang == "de") return LangOfLocaleId(1031);
    if (lang == "fr") return LangOfLocaleId(1036);
    if (lang == "it") return LangOfLocaleId(1040);
    if (lang == "ru") return LangOfLocaleId(1049);
    return 0;
}

void InitFoundation() {
    IsWindowsNT = true;
    LocaleLang = LangOfThreadLocale();
    InitCharSets(0);
    InitStaleApp();
    InitAppTrans();
}
