// The dictionary look-up of a word: its readings from the user dictionary,
// the priority dictionary, the word-form references with their base forms
// and the main dictionary; and translations forced on a word by the rules.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "untCharSets.h"
#include "untPhraseIndex.h"
#include "untTransLookUpMemory.h"
#include "untTransSlowniki.h"
#include "untTransWypSlowo.h"
#include "untUstawienia.h"

namespace {

// The first sub-record's label of an entry; '' when it has none.
std::string firstLabel(const TTransSlownikSlowo& entry) {
    const TTransSlownikPodrekord* record = entry.SubRecords.GetItem(0);
    return record ? record->Label : std::string();
}

bool hasSubRecords(TTransSlownikGlowny& dictionary, int row) {
    return dictionary.GetEntry(row).SubRecords.Count() > 0;
}

// Texts cut at each '/', but not at a "*/": a grammar code may hold a '/'.
std::vector<std::string> alternatives(std::string_view texts) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] != '/' || (i > 0 && texts[i - 1] == '*')) continue;
        pieces.emplace_back(texts.substr(start, i - start));
        start = i + 1;
    }
    pieces.emplace_back(texts.substr(start));
    return pieces;
}

}  // namespace

bool TCustomWypSlowo::LookUpInDictionaries(std::string_view text, bool relaxed, bool noFollowUp) {
    // A capitalised word is first its lower-case form, searched exactly: the
    // relaxed search would take an accented homograph of the word-form
    // dictionary ("Del" -> "dé", "Tú" -> "tu") before the plain headword the
    // main dictionary holds.
    // Only where the relaxed search itself may take the small letters for
    // the capitals: the user can forbid it outside a sentence start.
    // Most tokens are in small letters already: they are neither copied
    // nor lowered, and their options are not asked for.
    const auto changesInSmallLetters = [](char c) { return LoCaseCharCP1250(c) != c; };
    if (relaxed && std::any_of(text.begin(), text.end(), changesInSmallLetters)) {
        const std::string token(text);
        const std::string lower = LowerCaseCP1250(token);
        TZnajdzOpcje caseOpts;
        InitWordSearchOptions(token, CapitalFlag, caseOpts);
        const bool mayBeLower = caseOpts.AllCapsWord || ((caseOpts.SentenceStart || caseOpts.CapitalisedWord) &&
                                                         LowerFirst(token) == lower);
        if (mayBeLower && LookUpInDictionaries(lower, false, noFollowUp)) {
            Text = lower;
            markFoundCase(token, lower);
            return true;
        }
    }

    // A token met before under the same key and dictionaries gets what its
    // searches gave then, its readings analysed: that analysis reads nothing
    // but the readings themselves.  The narrowing that the word's flags
    // decide is made for each word anew.
    TLookUpMemory::SearchOrRecall(*this, text, (relaxed ? 1 : 0) | (noFollowUp ? 4 : 0),
                                  [&](TZnajdzOpcje& applied) {
                                      searchDictionaries(text, relaxed, applied);
                                      if (Meanings.Count() > 0 && !noFollowUp) AnalyseMeanings();
                                  });

    if (Meanings.Count() > 0 && !noFollowUp) RefineMeanings();
    return Meanings.Count() > 0;
}

void TCustomWypSlowo::searchDictionaries(std::string_view text, bool relaxed, TZnajdzOpcje& applied) {
    // Once a relaxed search has found the word, the word takes the key it
    // was found under, and the dictionaries that follow are searched for
    // that key, exactly.
    std::string searched(text);
    bool relax = relaxed;

    auto options = [&](std::string_view key, TZnajdzOpcje& opts) {
        if (relax) {
            InitWordSearchOptions(key, CapitalFlag, opts);
            opts.UseVariants = true;
            opts.UseCaseVariants = true;
        } else {
            InitFindOptions(key, false, opts);
        }
    };
    // The case in which the token matched the key decides how the
    // translation is written.
    auto takeFoundKey = [&](const std::string& key) {
        if (!relax) return;
        relax = false;
        const std::string token = searched;
        Text = key;
        searched = key;
        markFoundCase(token, key);
    };
    auto record = [&](TTransSlownikGlowny& dictionary, int row, const std::string& foundKey,
                      const std::string& headword) -> TZnaczenie& {
        takeFoundKey(foundKey);
        TZnaczenie& meaning = Meanings.GetItem(Meanings.Add());
        meaning.DictionaryKind = dictionary.Kind;
        meaning.Headword = headword;
        meaning.EntryIndex = row;
        meaning.Entry.CopyFrom(dictionary.GetEntry(row));
        return meaning;
    };
    // The entry's own label gives the category.
    auto categoryOfLabel = [](TZnaczenie& meaning, bool noneDefault) {
        const std::string label = firstLabel(*meaning.Entry);
        meaning.Category = GrammarCodeOfString(label, SourceLang, noneDefault);
        meaning.WordClass = WordClassOfGrammarString(label, SourceLang, noneDefault);
    };

    // The user and the priority dictionary hold a few words, and nearly
    // every word searched is none of them: their indexes rule it out before
    // the search (WordMayBeHeld).
    TZnajdzOpcje opts;
    if (UserDictionary) {
        options(searched, opts);
        if (WordMayBeHeld(*UserDictionary, opts.Key) && UserDictionary->Find(opts) &&
            hasSubRecords(*UserDictionary, opts.Index)) {
            const std::string key = opts.Key;
            TZnaczenie& meaning = record(*UserDictionary, opts.Index, key, key);
            categoryOfLabel(meaning, false);
            meaning.Weight = 100;
        }
    }

    bool priorityHit = false;
    if (PriorityDictionary) {
        options(searched, opts);
        if (WordMayBeHeld(*PriorityDictionary, opts.Key) && PriorityDictionary->Find(opts) &&
            hasSubRecords(*PriorityDictionary, opts.Index)) {
            priorityHit = true;
            const std::string key = opts.Key;
            TZnaczenie& meaning = record(*PriorityDictionary, opts.Index, key, key);
            TZnajdzOpcje formOpts;
            InitFindOptions(key, false, formOpts);
            if (FormReferences && FormReferences->Find(formOpts) &&
                FormReferences->Results.Count() > 0) {
                meaning.Category = FormReferences->Results.GetItem(0)->ClassChar;
                meaning.WordClass = WordClassOfCode(meaning.Category, SourceLang);
            } else {
                categoryOfLabel(meaning, false);
            }
        }
    }

    if (!priorityHit && FormReferences) {
        TZnajdzOpcje formOpts;
        options(searched, formOpts);
        if (FormReferences->Find(formOpts)) {
            const std::string formKey = formOpts.Key;
            std::vector<TOdwolanie> references;
            for (int i = 0; i < FormReferences->Results.Count(); ++i)
                references.push_back(*FormReferences->Results.GetItem(i));
            for (const TOdwolanie& reference : references) {
                TZnajdzOpcje baseOpts;
                TTransSlownikGlowny* found = nullptr;
                for (TTransSlownikGlowny* dictionary : {MainDictionary, PriorityDictionary}) {
                    if (!dictionary) continue;
                    InitFindOptions(reference.Base, false, baseOpts);
                    if (dictionary->Find(baseOpts)) {
                        found = dictionary;
                        break;
                    }
                }
                if (!found || !hasSubRecords(*found, baseOpts.Index)) continue;
                TZnaczenie& meaning = record(*found, baseOpts.Index, formKey, reference.Base);
                meaning.Category = reference.ClassChar;
                meaning.WordClass = WordClassOfCode(meaning.Category, SourceLang);
                meaning.Weight = reference.Weight;
            }
            ApplyFindResult(formOpts);
            applied = formOpts;
        }
    }

    if (Meanings.Count() == 0 && MainDictionary) {
        options(searched, opts);
        if (MainDictionary->Find(opts) && hasSubRecords(*MainDictionary, opts.Index)) {
            const std::string key = opts.Key;
            TZnaczenie& meaning = record(*MainDictionary, opts.Index, key, key);
            categoryOfLabel(meaning, true);
            // A label that names no class is read as an adverb's.
            if (meaning.Category < 1) {
                meaning.Category = CodeOfWordClass(WordClass::Adverb, SourceLang, false);
                meaning.WordClass = WordClass::Adverb;
            }
        }
    }

}

void TCustomWypSlowo::markFoundCase(const std::string& token, const std::string& key) {
    if (token == key || token.empty() || CaseKind(token) == 2) return;
    // A relaxed search also forgives accents ("Buenos dias" finds "buenos
    // días"), so the case is compared without them.
    const auto folded = [](std::string_view s) { return FoldAccents(s, SourceLang); };
    const std::string plain = folded(token);
    if (folded(Capitalize(key, false)) == plain) {
        FoundCapitalised = true;
    } else if (folded(TitleCase(key, false)) == plain) {
        FoundTitleCase = true;
    } else if (folded(UpperCaseCP1250(key)) == plain) {
        FoundAllCaps = true;
    } else if (IsUpperLetter(token.front())) {
        FoundTitleCase = true;
    }
}

void TCustomWypSlowo::ForceTranslation(std::string_view texts) {
    // The forced texts are written as main-dictionary meanings.
    if (!MainDictionary) return;
    const std::vector<std::string> pieces = alternatives(texts);
    for (int i = 0; i < Meanings.Count(); ++i) {
        if (Meanings.GetItem(i).IsFromUserDictionary()) continue;
        const int sense = FindSense(i, true, true);
        if (Meanings.GetItem(i).Entry->SubRecords.GetItem(sense) == nullptr) continue;
        TTransSlownikPodrekord* record = Meanings.GetItem(i).Entry.Edit().SubRecords.GetItem(sense);
        IncludeFlag(WordFlag::Forced);
        TTransSlownikZnaczenia& translations = record->Meanings;
        const int oldCount = translations.Count();
        for (const std::string& piece : pieces) {
            const int first = translations.AddParsed(piece, false, false, *MainDictionary);
            if (translations.GetItem(first)->GetText().empty()) IsOutput = false;
        }
        // The forced translations, and any variants their parse made, go
        // first, in their order.
        for (int k = 0; oldCount + k < translations.Count(); ++k) {
            translations.GetItem(oldCount + k)->Added = true;
            if (oldCount > 0) translations.Move(oldCount + k, k);
        }
    }
}
