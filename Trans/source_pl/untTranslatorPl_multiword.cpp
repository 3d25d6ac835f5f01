// Expressions of several Polish words that the dictionaries list as one
// headword ("mieć nadzieję", "dać komuś spokój"): their words are merged
// into the first one, which takes the expression's readings.  The splitter
// already joins an expression written exactly as its headword; here the
// inflected ones are found, through the word-form references (which list
// inflected expressions) and through the headword of the first word, also
// with a clitic pronoun between the verb and the rest ("dał mu spokój") and
// with a plural noun read in its nominative plural.

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "untCharSets.h"
#include "untGenTlumaczPl.h"
#include "untPhraseIndex.h"
#include "untPhraseStart.h"
#include "untTransSlownikGlowny.h"
#include "untTransSlownikOdwolan.h"
#include "untTransSlowniki.h"
#include "untTranslatorPl.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

// Expressions the dictionaries hold that are never merged: their words keep
// a reading of their own ("mieć za" is "to consider", but "za" is mostly a
// preposition of what follows).
constexpr std::string_view kExcludedPhrases = "<mieć za>"_e;
// Clitic pronouns that may stand between a verb and the rest of its
// expression.
constexpr std::string_view kSkippableClitics = "<mi><ci><nam><wam><nas><was><mnie><mię><cię><mu><go><jej><ich><im>"_e;
constexpr std::string_view kPluralCases = "ABCDEF";

bool isMergeableClass(int wordClass) {
    return wordClass == WordClass::Noun || wordClass == WordClass::Verb || wordClass == WordClass::Adjective;
}

// A noun whose first reading is of a plural case: its expression may be
// listed in the nominative plural.
bool mayBeReadInPlural(TWypSlowoPl& w) {
    return w.WordClass == WordClass::Noun && w.Meanings.Count() > 0 &&
           w.Meanings.GetItem(0).Cases.find_first_of(kPluralCases) != std::string::npos;
}

// The entry of a headword of the main dictionary; nullptr when it has none.
TTransSlownikSlowo* mainEntry(std::string_view headword) {
    if (!MainDictionary) return nullptr;
    TZnajdzOpcje opts;
    InitFindOptions(headword, false, opts);
    return MainDictionary->Find(opts) ? &MainDictionary->GetEntry(opts.Index) : nullptr;
}

// One of the references of Phrase leads to a main headword that may be
// merged.
bool referencesAnUnrestrictedHeadword(std::string_view phrase) {
    if (!FormReferences) return false;
    TZnajdzOpcje opts;
    InitFindOptions(phrase, false, opts);
    if (!FormReferences->Find(opts)) return false;
    std::vector<std::string> bases;
    for (int i = 0; i < FormReferences->Results.Count(); ++i) bases.push_back(FormReferences->Results.GetItem(i)->Base);
    for (const std::string& base : bases) {
        TTransSlownikSlowo* entry = mainEntry(base);
        if (entry && !entry->Restricted) return true;
    }
    return false;
}

// False when no phrase that begins with Pieces (a word's text, the one
// given instead or its headword, and the spacing up to the next word's
// text) can be held by Index (PhraseIndexMayHold): that much of it up to
// its first blank begins no key.  True when that blank might not stand in
// the phrase.
bool phraseStartMayBeHeld(const TPhraseIndex& index, std::span<const std::string_view> pieces) {
    // The search reads a key only before its tail mark, and the phrase drops
    // a blank after an apostrophe; nothing before the first blank is dropped,
    // and no piece is put in another case.
    char previous = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        const auto stop = std::find_if(piece.begin(), piece.end(),
                                       [](char ch) { return ch == ' ' || ch == kSearchTailMark; });
        if (stop == piece.end()) {
            if (!piece.empty()) previous = piece.back();
            continue;
        }
        if (*stop != ' ' || (stop != piece.begin() ? stop[-1] : previous) == '\'') return true;
        if (index.FirstWords.Empty()) return false;
        // The text before the blank is the phrase's first word.
        std::uint64_t hash = kFoldedWordSeed;
        for (std::size_t j = 0; j < i; ++j)
            if (!pieces[j].empty()) hash = FoldedWordHash(pieces[j], index.Code, hash);
        // A piece that begins with the blank adds nothing to the hash.
        const std::string_view rest = piece.substr(0, static_cast<std::size_t>(stop - piece.begin()));
        return index.MayBeginWithWord(rest.empty() ? hash : FoldedWordHash(rest, index.Code, hash));
    }
    return true;
}

// Appends Text to a phrase of words.  "d' Artagnan" is one name and runs of
// blanks are one blank, so a blank after a blank or an apostrophe is
// dropped; a run up to the next blank goes in whole, as only a blank may be.
void appendToPhrase(std::string& phrase, std::string_view text) {
    while (!text.empty()) {
        if (text.front() == ' ' && !phrase.empty() && (phrase.back() == ' ' || phrase.back() == '\'')) {
            text.remove_prefix(1);
            continue;
        }
        const std::size_t blank = text.find(' ', 1);
        phrase.append(text.substr(0, blank));
        if (blank == std::string_view::npos) break;
        text.remove_prefix(blank);
    }
}

// Appends a word after the first of a phrase: the spacing before it, and its
// text put in the case it was found in (as it stands when found in none).
void appendWordToPhrase(std::string& phrase, const TWypSlowoPl& w, const TPrzedPo& spacing) {
    appendToPhrase(phrase, spacing.Before);
    if (!w.FoundCapitalised && !w.FoundAllCaps && !w.FoundTitleCase)
        appendToPhrase(phrase, w.Text);
    else
        appendToPhrase(phrase, ApplyCaseKind(w.Text, CaseKindOfFlags(w.FoundCapitalised, w.FoundAllCaps, w.FoundTitleCase)));
}

}  // namespace

std::string TWypowiedzeniePl::BuildPhraseText(int first, int last, int skip, std::string_view firstText,
                                              bool useSourceText) {
    if (!IsWordIndex(first) || last < first) return {};
    std::string phrase;
    TWypSlowoPl& head = Words.WordAt(first);
    appendToPhrase(phrase, !firstText.empty() ? firstText
                           : useSourceText    ? std::string_view(head.SourceText)
                                              : std::string_view(head.Text));
    appendToPhrase(phrase, Words.GetSpacing(first).After);
    for (int i = first + 1; i <= last && IsWordIndex(i); ++i) {
        if (i == skip) continue;
        appendWordToPhrase(phrase, Words.WordAt(i), Words.GetSpacing(i));
        if (i < last) appendToPhrase(phrase, Words.GetSpacing(i).After);
    }
    return phrase;
}

bool TWypowiedzeniePl::LookupMultiWordExpression(int s, bool skipClitic, bool asPlural) {
    if (!IsWordIndex(s) || s + 1 >= Words.Count()) return false;
    TWypSlowoPl& word = Words.WordAt(s);

    int skip = -1;
    if (skipClitic) {
        if (!ClassIs(s, WordClass::Verb) || !TextInList(s + 1, kSkippableClitics)) return false;
        skip = s + 1;
    }
    std::string firstText;
    if (asPlural) {
        if (!mayBeReadInPlural(word)) return false;
        // The expression is listed in the nominative plural ("prawa
        // człowieka" for "prawami człowieka").
        const std::string code = word.Meanings.GetGrammarCodeOfClass(0, WordClass::Noun);
        GeneratePolishForm(word.SourceText + " *" + code, 1, 2, 0, 0, 2, 0, 0, 0, false, false, false, firstText);
        if (firstText.empty() || firstText == word.SourceText) return false;
    }

    const int firstLast = skip >= 0 ? s + 2 : s + 1;
    if (firstLast >= Words.Count()) return false;
    const int category = word.Category;
    // The phrase goes on with the spacing before its next word; both
    // dictionaries' phrases begin with the same spacing.
    const int next = skip == s + 1 ? s + 2 : s + 1;
    const std::string_view spacingAfter = Words.GetSpacing(s).After;
    const std::string_view spacingBeforeNext = Words.GetSpacing(next).Before;

    // The number of words (the skipped one among them) of the longest
    // phrase from S that Dictionary holds as a key: the phrase grows while
    // some key still begins with it.
    const auto longestPhrase = [&](TTransSlownik* dictionary, bool useSourceText) {
        if (!dictionary) return 0;
        // Every phrase asks the index, a repeated one too: the form references
        // are read for it only once enough phrases were asked, and the
        // splitter's searches gain from that as these do.  Nearly every
        // phrase is ruled out by its first word, before it is written out.
        const TPhraseIndex* index = PhraseJudgingIndex(*dictionary);
        if (index) {
            const std::array<std::string_view, 3> pieces = {
                !firstText.empty() ? std::string_view(firstText)
                : useSourceText    ? std::string_view(word.SourceText)
                                   : std::string_view(word.Text),
                spacingAfter, spacingBeforeNext};
            if (!phraseStartMayBeHeld(*index, pieces)) return 0;
        }
        std::string phrase = BuildPhraseText(s, firstLast, skip, firstText, useSourceText);
        if (index && !PhraseIndexMayHold(*index, phrase)) return 0;
        int length = 0;
        int row = -1;
        if (FindPhraseStart(*dictionary, phrase, row)) length = firstLast - s + 1;
        // The longer phrases grow from the first a word at a time, as
        // BuildPhraseText writes them (no word after the first phrase is the
        // skipped one), and so do their folds: once no key begins with one,
        // no longer one is found either.
        std::string folded;
        if (index && row >= 0) AppendFoldedPhraseKey(phrase, index->Code, folded);
        for (int last = firstLast + 1; row >= 0 && last < Words.Count(); ++last) {
            const std::size_t grown = phrase.size();
            appendToPhrase(phrase, Words.GetSpacing(last - 1).After);
            appendWordToPhrase(phrase, Words.WordAt(last), Words.GetSpacing(last));
            if (index) {
                AppendFoldedPhraseKey(std::string_view(phrase).substr(grown), index->Code, folded);
                if (!FoldedPhraseMayGoOn(*index, folded)) break;
            }
            TZnajdzOpcje opts;
            InitFindOptions(phrase, false, opts);
            if (dictionary->FindPrefixEntry(opts, row)) length = last - s + 1;
        }
        return length;
    };

    // The references list inflected expressions as they are written; the
    // worker searches its own reference object, as the alternatives menu
    // may search the other one at the same time.
    int length = longestPhrase(FormReferences, false);
    if (length > 0) {
        const std::string phrase = BuildPhraseText(s, s + length - 1, skip, firstText, false);
        if (IsInWordList(phrase, kExcludedPhrases) || !referencesAnUnrestrictedHeadword(phrase)) length = 0;
    }
    if (length == 0) length = longestPhrase(MainDictionary, true);

    bool merged = false;
    if (length > 0) {
        const int last = s + length - 1;
        const std::string key = BuildPhraseText(s, last, skip, firstText, true);
        // The word keeps the form the text wrote; the nominative plural only
        // finds the expression.
        const std::string written = BuildPhraseText(s, last, skip, "", false);
        bool counts = true;
        if (!ClassIs(s, WordClass::Adjective)) {
            // Only an entry marked as an expression ('%') may take the
            // place of its words.
            TTransSlownikSlowo* entry = mainEntry(key);
            const TTransSlownikPodrekord* sub = entry ? entry->SubRecords.GetItem(0) : nullptr;
            counts = entry && !entry->Restricted && sub && sub->Meanings.Count() > 0 && sub->Label.starts_with('%');
        }
        if (IsInWordList(key, kExcludedPhrases)) counts = false;
        // "dał mu za": a verb, its clitic and a preposition are no
        // expression.
        if (skip >= 0 && length == 3 && ClassIs(last, WordClass::Preposition)) counts = false;
        if (counts) {
            for (int i = last; i > (skip >= 0 ? skip : s); --i) Words.DeleteWord(i);
            word.SetWordText(written);
            LookUpWordAs(s, key, "", 0);
            word.SetCategory(category);
            TByteSet all;
            all.set();
            word.RecodeCategories(all, category);
            word.AnalyseMeanings();
            merged = true;
        }
    }
    // Most nouns are read in the singular and have no plural to try.
    if (!merged && !asPlural && mayBeReadInPlural(word)) return LookupMultiWordExpression(s, skipClitic, true);
    return merged;
}

void TWypowiedzeniePl::FindMultiWordExpressions() {
    for (int i = 0; i < Words.Count() - 1; ++i) {
        if (!isMergeableClass(Words.WordAt(i).WordClass)) continue;
        if (!LookupMultiWordExpression(i, false, false) && i < Words.Count() - 2) LookupMultiWordExpression(i, true, false);
    }
}
