// Small searches over the Polish sentence that several stages share: where
// the finite verb of a clause is, whether a word stands next to one, and
// whether the dictionaries know a key.

#include "untTranslatorPl.h"

#include "untTransSlowniki.h"
#include "untWordLists.h"

namespace {

constexpr std::string_view kNegations = "<nie><nie1><nie2>";

TByteSet finiteVerbCategorySet() {
    TByteSet s;
    for (int c = 101; c <= 141; ++c) s.set(static_cast<std::size_t>(c));
    for (int c : {144, 146, 148, 149}) s.set(static_cast<std::size_t>(c));
    return s;
}

TByteSet nominalCategorySet() {
    TByteSet s;
    for (int c = 1; c <= 64; ++c) s.set(static_cast<std::size_t>(c));
    for (int c = 68; c <= 75; ++c) s.set(static_cast<std::size_t>(c));
    for (int c = 181; c <= 189; ++c) s.set(static_cast<std::size_t>(c));
    return s;
}

}  // namespace

const TByteSet& FiniteVerbCategories() {
    static const TByteSet set = finiteVerbCategorySet();
    return set;
}

const TByteSet& NominalCategories() {
    static const TByteSet set = nominalCategorySet();
    return set;
}

int TWypowiedzeniePl::SkipNegations(int a, bool backward) {
    while (IsWordIndex(a) &&
           (TextInList(a, kNegations) || ClassIs(a, WordClass::Adverb))) {
        a = backward ? a - 1 : a + 1;
    }
    return a;
}

bool TWypowiedzeniePl::NextToAuxiliary(int a) {
    int b = SkipClass(a - 1, WordClassBit(WordClass::Adverb), true);
    if (!CategoryIn(b, FiniteVerbCategories())) b = SkipNegations(a + 1, false);
    return CategoryIn(b, FiniteVerbCategories());
}

int TWypowiedzeniePl::FindClauseVerb(int a) {
    int first = -1;
    int last = -1;
    GetClause(a, first, last);
    if (first < 0) return -1;
    for (int i = first; i <= last; ++i) {
        if (CategoryIn(i, FiniteVerbCategories()) && Words.WordAt(i).IsOutput) return i;
    }
    return -1;
}

bool TWypowiedzeniePl::IsKnownKey(std::string_view key, bool sentenceStart) {
    // Each dictionary kind has its own search.
    const auto foundIn = [&](auto* dictionary) {
        if (!dictionary) return false;
        TZnajdzOpcje opts;
        InitFindOptions(key, sentenceStart, opts);
        return dictionary->Find(opts);
    };
    return foundIn(UserDictionary) || foundIn(FormReferences) || foundIn(MainDictionary);
}
