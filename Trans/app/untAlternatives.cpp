#include "untAlternatives.h"

#include <algorithm>

#include "untCharSets.h"

namespace {

// The order of the lists: byte order of the lower-cased texts, with the
// program's own case tables, so it is the same on every system.
bool lowerLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(LoCaseCharCP1250(a[i]));
        const auto y = static_cast<unsigned char>(LoCaseCharCP1250(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

}  // namespace

int TAltLists::Insert(std::string_view word, std::string_view context, std::string_view source,
                      std::string_view whole) {
    const auto at = std::lower_bound(AltWords.begin(), AltWords.end(), word,
                                     [](const std::string& e, std::string_view w) { return lowerLess(e, w); });
    const auto index = at - AltWords.begin();
    AltWords.insert(at, std::string(word));
    AltContexts.insert(AltContexts.begin() + index, std::string(context));
    AltSources.insert(AltSources.begin() + index, std::string(source));
    AltTranslations.insert(AltTranslations.begin() + index, std::string(whole));
    return static_cast<int>(index);
}

int TAltLists::FindFirst(std::string_view token) const {
    const auto at = std::lower_bound(AltWords.begin(), AltWords.end(), token,
                                     [](const std::string& e, std::string_view t) { return lowerLess(e, t); });
    if (at == AltWords.end() || lowerLess(token, *at)) return -1;
    return static_cast<int>(at - AltWords.begin());
}

void TAltLists::Clear() {
    AltWords.clear();
    AltContexts.clear();
    AltSources.clear();
    AltTranslations.clear();
}
