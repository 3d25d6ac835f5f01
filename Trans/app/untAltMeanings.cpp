/*
 * Gathers meaning texts for a source word from the user dictionary, the form references and the
 * main dictionary. PopupMeanings decides which words to look up and in which order, and
 * EntryMeanings reads one entry for each. Equal texts from different entries are all kept.
 */
#include "untAltMeanings.h"

#include "untTransSlownikGlowny.h"
#include "untTransSlownikOdwolan.h"
#include "untTransSlowniki.h"

std::vector<std::string> EntryMeanings(TTransSlownikGlowny* dictionary, std::string_view word) {
    std::vector<std::string> texts;
    // A missing dictionary counts as one without the word, so PopupMeanings can pass its pointers
    // on unchecked.
    if (!dictionary || word.empty()) return texts;
    TZnajdzOpcje opts;
    InitFindOptionsEx(word, false, true, true, 0, false, false, opts);
    if (!dictionary->Find(opts)) return texts;
    // Find leaves the entry's position in opts.Index, which is meaningful only after it has
    // succeeded.
    TTransSlownikSlowo& entry = dictionary->GetEntry(opts.Index);
    for (int s = 0; s < entry.SubRecords.Count(); ++s) {
        TTransSlownikPodrekord* sub = entry.SubRecords.GetItem(s);
        if (!sub) continue;
        for (int m = 0; m < sub->Meanings.Count(); ++m)
            if (const TTransSlownikZnaczenie* meaning = sub->Meanings.GetItem(m)) texts.push_back(meaning->GetText());
    }
    return texts;
}

std::vector<std::string> PopupMeanings(const std::string& sourceWord) {
    std::vector<std::string> texts = EntryMeanings(PopupUserDictionary, sourceWord);
    auto append = [&texts](const std::vector<std::string>& more) { texts.insert(texts.end(), more.begin(), more.end()); };
    bool viaBaseForms = false;
    if (PopupFormReferences) {
        TZnajdzOpcje opts;
        InitFindOptions(sourceWord, false, opts);
        if (PopupFormReferences->Find(opts)) {
            viaBaseForms = true;
            // Copy the bases first: the main dictionary's search must not see
            // a list that the next reference search rewrites.
            std::vector<std::string> bases;
            for (int i = 0; i < PopupFormReferences->Results.Count(); ++i)
                if (const TOdwolanie* ref = PopupFormReferences->Results.GetItem(i)) bases.push_back(ref->Base);
            for (const auto& base : bases) append(EntryMeanings(PopupMainDictionary, base));
        }
    }
    // The word's own main entry is tried only when no form reference was found, not when the base
    // forms turn out to have no meanings.
    if (!viaBaseForms) append(EntryMeanings(PopupMainDictionary, sourceWord));
    return texts;
}
