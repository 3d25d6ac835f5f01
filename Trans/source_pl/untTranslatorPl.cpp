/*
 * Drives one Polish sentence from its words to Spanish text. A fixed table lists the analysis
 * stages; Analyse fills the participle sets the stages may consult, runs the table, lets the words
 * choose translations and then moves adjectives, all on the shared word list Words. Generate works
 * on the result of that, so it has to come after Analyse, and Finish closes the sentence. A stop
 * request is tested between the larger steps and cuts the rest short, including the base class
 * part of the step. The registration at the end ties the class to the Polish language index
 * through a factory function.
 */
#include "untTranslatorPl.h"

#include <iterator>
#include <memory>

#include "untEngineSettings.h"
#include "untTransWypowiedzenia.h"

namespace {

// The stages in the order they run.  Two run twice: the transitivity marks
// once the groups have functions and again after the function words are
// resolved, the impersonal predicatives before the groups are built and
// again once the question words are known.
constexpr TAnalysisPass<TWypowiedzeniePl> kPasses[] = {
    {"LookupCapitalisedWords",          &TWypowiedzeniePl::LookupCapitalisedWords},
    {"ResolveReadingsOfWords",          &TWypowiedzeniePl::ResolveReadingsOfWords},
    {"PreprocessSourceWords",           &TWypowiedzeniePl::PreprocessSourceWords},
    {"FindMultiWordExpressions",        &TWypowiedzeniePl::FindMultiWordExpressions},
    {"GuessByInflectionSuffix",         &TWypowiedzeniePl::GuessByInflectionSuffix},
    {"GuessAdjectiveBySuffixTable",     &TWypowiedzeniePl::GuessAdjectiveBySuffixTable},
    {"GuessOscNoun",                    &TWypowiedzeniePl::GuessOscNoun},
    {"GuessComparative",                &TWypowiedzeniePl::GuessComparative},
    {"GuessAdverbFromAdjective",        &TWypowiedzeniePl::GuessAdverbFromAdjective},
    {"MarkUnknownWords",                &TWypowiedzeniePl::MarkUnknownWords},
    {"SetPronounFeatures",              &TWypowiedzeniePl::SetPronounFeatures},
    {"ResolveDrogiSalutation",          &TWypowiedzeniePl::ResolveDrogiSalutation},
    {"PreferNounOrAdjectiveReading",    &TWypowiedzeniePl::PreferNounOrAdjectiveReading},
    {"ResolveConditionalParticles",     &TWypowiedzeniePl::ResolveConditionalParticles},
    {"SplitMobilePersonEndings",        &TWypowiedzeniePl::SplitMobilePersonEndings},
    {"MarkSemanticClasses",             &TWypowiedzeniePl::MarkSemanticClasses},
    {"MarkImpersonalPredicatives",      &TWypowiedzeniePl::MarkImpersonalPredicatives},
    {"MarkReflexiveSie",                &TWypowiedzeniePl::MarkReflexiveSie},
    {"BuildGroups",                     &TWypowiedzeniePl::BuildGroups},
    {"AttachSpecialWords",              &TWypowiedzeniePl::AttachSpecialWords},
    {"ResolvePrepositions",             &TWypowiedzeniePl::ResolvePrepositions},
    {"JoinGenitiveGroups",              &TWypowiedzeniePl::JoinGenitiveGroups},
    {"AgreeMeasureUnits",               &TWypowiedzeniePl::AgreeMeasureUnits},
    {"LookupAdjectiveNounCompounds",    &TWypowiedzeniePl::LookupAdjectiveNounCompounds},
    {"DemoteNounReadingsInGroups",      &TWypowiedzeniePl::DemoteNounReadingsInGroups},
    {"MarkClauseBoundaries",            &TWypowiedzeniePl::MarkClauseBoundaries},
    {"SetGroupRolesByPosition",         &TWypowiedzeniePl::SetGroupRolesByPosition},
    {"AgreeGroupAfterZa",               &TWypowiedzeniePl::AgreeGroupAfterZa},
    {"ClassifyPersonalPronouns",        &TWypowiedzeniePl::ClassifyPersonalPronouns},
    {"AgreeCoordinatedGroups",          &TWypowiedzeniePl::AgreeCoordinatedGroups},
    {"ResolveReflexiveVerbs",           &TWypowiedzeniePl::ResolveReflexiveVerbs},
    {"AssignGroupFunctions",            &TWypowiedzeniePl::AssignGroupFunctions},
    {"ResolveNalezy",                   &TWypowiedzeniePl::ResolveNalezy},
    {"MarkVerbTransitivity",            &TWypowiedzeniePl::MarkVerbTransitivity},
    {"ResolveSubjectObjectRoles",       &TWypowiedzeniePl::ResolveSubjectObjectRoles},
    {"ResolveFunctionWords",            &TWypowiedzeniePl::ResolveFunctionWords},
    {"MarkNegatedFutureVerbs",          &TWypowiedzeniePl::MarkNegatedFutureVerbs},
    {"ResolveTo",                       &TWypowiedzeniePl::ResolveTo},
    {"MarkVerbTransitivity",            &TWypowiedzeniePl::MarkVerbTransitivity},
    {"SetVerbGroupTenseAndPerson",      &TWypowiedzeniePl::SetVerbGroupTenseAndPerson},
    {"DetectCompoundPassive",           &TWypowiedzeniePl::DetectCompoundPassive},
    {"ResolvePanPani",                  &TWypowiedzeniePl::ResolvePanPani},
    {"FindSubjectsInAllClauses",        &TWypowiedzeniePl::FindSubjectsInAllClauses},
    {"MarkPredicateGroups",             &TWypowiedzeniePl::MarkPredicateGroups},
    {"MarkCopulaComplements",           &TWypowiedzeniePl::MarkCopulaComplements},
    {"ChooseReadingsByValency",         &TWypowiedzeniePl::ChooseReadingsByValency},
    {"MarkQuestionWords",               &TWypowiedzeniePl::MarkQuestionWords},
    {"MarkImpersonalPredicatives",      &TWypowiedzeniePl::MarkImpersonalPredicatives},
    {"InsertHiddenSubjects",            &TWypowiedzeniePl::InsertHiddenSubjects},
    {"FindCollocations",                &TWypowiedzeniePl::FindCollocations},
    {"ChooseLexicalVariants",           &TWypowiedzeniePl::ChooseLexicalVariants},
    {"ResolvePrzez",                    &TWypowiedzeniePl::ResolvePrzez},
    {"ResolveImpersonalPredicatives",   &TWypowiedzeniePl::ResolveImpersonalPredicatives},
    {"PruneThirdPersonPronounReadings", &TWypowiedzeniePl::PruneThirdPersonPronounReadings},
    {"ResolveClockTimes",               &TWypowiedzeniePl::ResolveClockTimes},
    {"InsertPrepositionsForCases",      &TWypowiedzeniePl::InsertPrepositionsForCases},
    {"AgreeRelativeKtory",              &TWypowiedzeniePl::AgreeRelativeKtory},
    {"ApplySpanishDeterminers",         &TWypowiedzeniePl::ApplySpanishDeterminers},
    {"ResolveReflexiveSam",             &TWypowiedzeniePl::ResolveReflexiveSam},
    {"SetSpanishPronounForms",          &TWypowiedzeniePl::SetSpanishPronounForms},
    {"ResolveSpanishPossessives",       &TWypowiedzeniePl::ResolveSpanishPossessives},
    {"PlaceSpanishClitics",             &TWypowiedzeniePl::PlaceSpanishClitics},
    {"ApplySpanishSeLo",                &TWypowiedzeniePl::ApplySpanishSeLo},
    {"MarkPronounsAndTargetWords",      &TWypowiedzeniePl::MarkPronounsAndTargetWords},
};
// Fails the build when a row is added or lost by accident: 62 different stages plus the two
// repeated ones make 64. It does not notice two rows changing places, so the order has to be
// checked by eye.
static_assert(std::size(kPasses) == 64);

// The caller owns the utterance and may delete it through the base pointer, because the base
// destructor is virtual. Taking the owner by reference means the constructor gets a non-null
// pointer from here.
std::unique_ptr<TCustomWypowiedzenie> createPolish(TWypowiedzenia& owner) {
    return std::make_unique<TWypowiedzeniePl>(&owner);
}

}  // namespace

// Words receives the address of an utterance still under construction. The binding waits for the
// constructor body because Words does not exist while the base constructor runs, and a virtual
// call made there would not yet reach this class's GetWords.
TWypowiedzeniePl::TWypowiedzeniePl(TWypowiedzenia* owner) : TCustomWypowiedzenie(owner), Words(this) { BindWordList(); }

TWypowiedzeniePl::~TWypowiedzeniePl() = default;

// The span points at the static table, so it stays valid for the whole run and nobody has to free
// it.
std::span<const TAnalysisPass<TWypowiedzeniePl>> TWypowiedzeniePl::Passes() { return kPasses; }

void TWypowiedzeniePl::InitCategorySets() {
    // The ranges never change: built once, copied for each sentence.
    static const TByteSet participles = CategoryRanges({{150, 170}});
    // The two narrower sets split the full one between 160 and 161 without overlapping: category
    // 155 is a participle and passive, 165 a participle and active.
    static const TByteSet passiveParticiples = CategoryRanges({{150, 160}});
    static const TByteSet activeParticiples = CategoryRanges({{161, 170}});
    ParticipleCategories = participles;
    PassiveParticipleCategories = passiveParticiples;
    ActiveParticipleCategories = activeParticiples;
}

// An empty sentence skips straight to the base class step. A stop during the stages or the choice
// of translations leaves at once, and then the base step does not run.
void TWypowiedzeniePl::Analyse() {
    if (Words.Count() > 0) {
        // Has to come before the stages, since the three sets are members that hold nothing useful
        // for this sentence until they are filled here.
        InitCategorySets();
        if (!RunPasses(Passes())) return;
        // The two results read in opposite ways: RunPasses gives false to stop, FinalizeWords
        // gives true.
        if (FinalizeWords()) return;
        // Comes after FinalizeWords because the placement looks at the translation candidates and
        // the Spanish text of the words, which have to be chosen by then.
        if (ReadsContext()) PlaceSpanishAdjectives();
    }
    TCustomWypowiedzenie::Analyse();
}

bool TWypowiedzeniePl::FinalizeWords() {
    // False here means "not stopped", so Analyse still goes on to its remaining steps although no
    // word has chosen a translation.
    if (ChoosesNoTranslation(CurrentWorkMode())) return false;
    Words.MoveCapitalToFirstWord();
    // All words expand their meanings in a loop of their own, so that when the first word builds
    // its translations below, its neighbours are already expanded.
    for (int i = 0; i < Words.Count(); ++i) {
        if (Words.WordAt(i).Translate) Words.WordAt(i).ExpandMeanings();
    }
    if (IsTerminated()) return true;
    // Group heads choose first, so that the words agreeing with them find
    // their choice made.
    for (bool heads : {true, false}) {
        // The flag test sends a word to just one of the two rounds. With three translated words
        // and the head at index 1, the first round builds word 1 and the second builds words 0 and
        // 2.
        for (int i = 0; i < Words.Count(); ++i) {
            TWypSlowoPl& w = Words.WordAt(i);
            if (w.Translate && w.HasFlag(WordFlag::GroupHead) == heads) w.BuildTranslations();
        }
        // Tested after each round, so a stop during the heads saves the work on the remaining
        // words.
        if (IsTerminated()) return true;
    }
    return false;
}

void TWypowiedzeniePl::Generate() {
    // Runs in every work mode and before the stop test, so the texts are stored even when the rest
    // of the step is abandoned. The comma spacing below is left out in the modes that choose no
    // translation.
    Words.StoreTranslationTexts();
    if (!ChoosesNoTranslation(CurrentWorkMode())) Words.FixCommaSpacing();
    if (IsTerminated()) return;
    // The contractions, the enclitics and the conjunction pass run in this order on the stored
    // texts, and the base class step comes last so that it sees their result.
    ApplySpanishContractions();
    AttachSpanishEnclitics();
    ConjunctionPass();
    TCustomWypowiedzenie::Generate();
}

void TWypowiedzeniePl::Finish() {
    // After a stop the earlier steps may have been left half done, so the base class does not get
    // to finish the sentence.
    if (IsTerminated()) return;
    TCustomWypowiedzenie::Finish();
}

void TWypowiedzeniePl::ResolveReadingsOfWords() {
    for (int i = 0; i < Words.Count(); ++i) {
        // Words not marked for translation keep the readings they came with.
        if (Words.WordAt(i).Translate) ResolveWordReadings(i);
    }
}

// Only the address of the factory is handed over; no utterance is built until the factory is
// called with an owner.
void RegisterPolishUtterance() { RegisterUtteranceClass(kPolishLangIndex, &createPolish); }
