// The last marks of the Polish analysis, left for the transfer and the
// output once groups, functions and verb forms are settled: possessives and
// reflexives standing alone, attributes after their noun, verb groups of a
// clause with a subject or with the verb before it, and the Polish words
// Spanish leaves out or says with another verb form.

#include "untTranslatorPl.h"

#include "untEngineText.h"
#include "untGenEspCzasownik.h"
#include "untStaleApp.h"
#include "untWordLists.h"

namespace {

constexpr TLiteralWordList kStandAloneWords{"<mój><twój><wasz><nasz><żaden><swój><się><sam><sobie><żaden>"_e};
// The question particle and the subject pronouns Spanish leaves out, under
// the keys the analysis gives them.
constexpr TLiteralWordList kSilentInSpanish{"<czy1><ja0><my0><to4><ty0><wy0>"};
constexpr TLiteralWordList kChciec{"<chcieć><chcieć2>"_e};

constexpr int kConditionalTense = 4;


}  // namespace

void TWypowiedzeniePl::MarkPronounsAndTargetWords() {
    const TClauseBoundsScope clauses(*this);
    static const TByteSet attributes = CategoryRanges({{77, 99}, {150, 170}});
    static const TByteSet nominals = CategoryRanges({{1, 64}, {68, 75}, {181, 189}, {210, 210}, {216, 216}});
    static const TByteSet adverbialParticiples = CategoryRanges({{142, 143}});
    // A subject of any kind but one of several coordinated ones.  The
    // search reads the clause's group kinds and its bounds, which this pass
    // leaves as they are: it is the same for every word of a clause and is
    // made once per clause, when a word first asks it.
    int subject = -1;
    bool subjectKnown = false;
    const auto clauseSubject = [&](int a) {
        if (!subjectKnown) {
            subject = FindClauseSubject(a, true, true, false, true, true);
            subjectKnown = true;
        }
        return subject;
    };
    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& word = Words.WordAt(i);
        const bool clauseStart = IsClauseStart(i);
        if (clauseStart) subjectKnown = false;
        // The word's group, asked once: the pass changes no group's words.
        TCustomWypGrupa* const group = groupOf(i);
        const bool inPhrase = group && group->GroupLevel == GroupLevel::Phrase;
        if (IsInWordList(word.Text, kStandAloneWords) && (!inPhrase || group->LastWord == i) &&
            word.Category != Words.WordAt(i + 1).Category && !Words.WordAt(i + 1).ClassFromToken) {
            word.IncludeFlag(WordFlag::StandsAlone);
        }
        if (inPhrase && group->LastWord == i) {
            // Only the attributes after the last noun follow it.
            for (int j = i; j >= group->FirstWord && !CategoryIn(j, nominals); --j) {
                if (CategoryIn(j, attributes)) Words.WordAt(j).IncludeFlag(WordFlag::TrailingAttribute);
            }
        }
        if (InByteSet(word.Category, adverbialParticiples)) word.IncludeFlag(WordFlag::TrailingAttribute);
        if (group && group->GroupLevel == GroupLevel::Verb && group->FirstWord == i && clauseSubject(i) >= 0) {
            group->IncludeRole(PhraseRole::SG);
        }
        if (clauseStart) {
            const int verb = FindClauseVerb(i);
            if (verb >= 0 && clauseSubject(i) >= 0 && verb < clauseSubject(i)) {
                if (TCustomWypGrupa* verbGroup = groupOf(verb)) verbGroup->IncludeRole(PhraseRole::DN);
            }
        }
        if (TargetLang == kSpanishLangIndex) {
            // A forced translation is the word's to say ("to" as the copula
            // of a verbless clause); later rules leave it alone.
            if (IsInWordList(word.Text, kSilentInSpanish) && !word.HasFlag(WordFlag::Forced)) {
                word.IsOutput = false;
            } else if (IsInWordList(word.Text, kChciec) || IsInWordList(word.SourceText, kChciec)) {
                // The conditional form keeps its own text ("chciałbym"), so
                // the verb is also known by its headword.  Spanish wishes
                // politely in the -ra subjunctive: "quisiera", not "querría".
                if (group && group->TenseMood == kConditionalTense) {
                    group->TargetVerbForm = SpanishVerbForm::RaSubjunctive;
                }
            }
        }
    }
}
