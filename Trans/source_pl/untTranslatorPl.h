#pragma once

// The utterance of a Polish source text: the ordered analysis stages that
// read the Polish sentence and prepare its Spanish translation, the choice
// of every word's translation, and the finishing of the Spanish text.
// Between two stages the driver asks its utterance list whether the worker
// was told to stop, and returns at once when it was.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "untTransWypTypyPl.h"
#include "untTransWypowiedzenie.h"

class TWypowiedzenia;
class TWypowiedzeniePl;

// A future form of "być" with the verb categories it makes a compound
// future of, and the future category the verb then takes.
struct TBedeRec {
    std::string_view Form;
    TByteSet Combines;
    int Result;
};

// The future forms of "być", in the order they are tried.
std::span<const TBedeRec> FutureAuxiliaryTable();
// Text is a future form of "być" that makes a compound future with a verb
// of Category.
bool IsFutureAuxiliaryFor(std::string_view text, int category);

class TWypowiedzeniePl : public TCustomWypowiedzenie {
public:
    explicit TWypowiedzeniePl(TWypowiedzenia* owner);
    ~TWypowiedzeniePl() override;

    TWypSlowaPl Words;
    // Filled at the start of every Analyse.
    TByteSet ParticipleCategories;
    TByteSet PassiveParticipleCategories;
    TByteSet ActiveParticipleCategories;

    // The stage block of Analyse, in the order it runs; every stage reads
    // the context, so the work modes that translate word by word run none.
    static std::span<const TAnalysisPass<TWypowiedzeniePl>> Passes();

    TCustomWypSlowa& GetWords() override { return Words; }
    // Besides the base items: "c1".."c7" (A's phrase can stand in that
    // case) and a preposition with a case digit 1..6 ("do2": A is "do" and
    // the phrase after it can be genitive).
    bool TestPattern(int a, std::string_view item) override;
    // Kinds 1, 2, 4, 5 and 16..18 are A's clause.
    void GetRange(int a, int kind, int& first, int& last) override;
    // Polish verbs have no infinitive word of their own to point at: -1.
    int FindInfinitive(int a) override;
    bool IsVerbHead(int a) override;
    bool IsObjectOfVerb(int a) override;
    int FindSubjectWord(int a, bool allRoles) override;
    void Analyse() override;
    void Generate() override;
    void Finish() override;

    void InitCategorySets();
    // Every word chooses its translation, group heads first; whether the
    // worker was told to stop.
    bool FinalizeWords();

    // ---- Searches the stages share ----------------------------------------------
    // Word A is looked up afresh under Key (its Text becomes Key); nothing
    // for an invalid A.
    void SetWordKey(int a, std::string_view key);
    // The first reading of A not from the user dictionary takes the entry
    // of Key (main dictionary, else priority dictionary) and the other
    // such readings go; A's SourceText becomes Key, its Text stays.  True
    // when A had a reading not from the user dictionary (a word without
    // readings is given one), also when Key is in neither dictionary.
    bool SetWordKeyFromMainDictionary(int a, std::string_view key);
    // Key is a headword or word form of the user dictionary, the word-form
    // references or the main dictionary.
    bool IsKnownKey(std::string_view key, bool sentenceStart);

    // ---- Readings -----------------------------------------------------------
    // The reading of a word with several: a finite verb form against a
    // noun, adjective or other reading, by its neighbours.
    void ChooseVerbReading(int w);
    // The words around W up to the nearest conjunction or punctuation mark
    // on either side (Last may stand on the conjunction after W).
    void FindConjunctionBoundedSpan(int w, int& first, int& last);
    // The same, passing coordinating conjunctions and commas: the span of
    // the coordinated clauses around W.
    void FindCoordinatedSpan(int w, int& first, int& last);

    // ---- Multi-word expressions ------------------------------------------------
    // Merges into word Start an expression of the dictionaries that begins
    // there: with SkipClitic leaving out a clitic pronoun after a verb, with
    // AsPlural reading a plural noun in its nominative plural.  Whether it
    // merged.
    bool LookupMultiWordExpression(int start, bool skipClitic, bool asPlural);
    // The text of words First..Last without word Skip (-1 none), the first
    // word as FirstText when given, else as its headword (UseSourceText) or
    // as written.
    std::string BuildPhraseText(int first, int last, int skip, std::string_view firstText, bool useSourceText);

    // The word carries WordFlag 43 (T) / 44 (I), its transitivity marks.
    bool HasFlag43(int a);
    bool HasFlag44(int a);
    // The first verb grammar code among A's readings begins with '!', '$'
    // or '6'.
    bool ReadingHasClassMark(int a);
    // A's phrase (not of kind 27) holds a noun, verbal noun or pronoun.
    bool NominalGroupHasCategoryOfSet(int a);
    // A's group has a subject kind: 6, 9, 10, 31 (Main), 15, 34
    // (Extended), 35, 36, 32.
    bool IsSubjectGroupWord(int a, bool main, bool extended, bool kind35, bool kind36, bool kind32);
    // The last noun (class 0) of A's phrase; -1 when none or A is in no
    // phrase.
    int LastNounOfGroup(int a);
    // The nearest word before A that is not an adverb, or else the first word
    // after A past negations and adverbs, is a finite verb.
    bool NextToAuxiliary(int a);

    // The first word of A's clause that IsSubjectGroupWord accepts with
    // these kinds; -1 none.
    int FindClauseSubject(int a, bool main, bool extended, bool kind35, bool kind36, bool kind32);
    bool ClauseHasSubject(int a, bool main, bool extended, bool kind35, bool kind36, bool kind32);
    // The first finite verb of A's clause that produces output; -1 none.
    int FindClauseVerb(int a);
    // The nearest word of a category in the set, searched first forwards
    // from A+1 (ForwardFirst) or backwards from A-1, then the other way;
    // only a word inside A's clause (InClause) or sentence counts.  -1 none.
    int FindCategoryNear(int a, const TByteSet& categories, bool forwardFirst, bool inClause);
    // From A backwards to the first word with any of Flags or a clause
    // start: that word when it has all of Flags, else -1.
    int FindWordWithFeaturesBackward(int a, const WordFlags& flags);

    // Visit(First, Last) for every clause of the sentence, in order.
    template <class Visit>
    void ForEachClause(Visit visit) {
        for (int s = 0; s < Words.Count();) {
            int first = -1;
            int last = -1;
            GetClause(s, first, last);
            if (first < 0) return;
            visit(first, last);
            s = last + 1;
        }
    }

    // From A on, past negations ("nie") and adverbs; the index where the walk
    // stopped (it may lie outside the sentence).
    int SkipNegations(int a, bool backward);
    // The same, and past words of prepositional phrases.
    int SkipNegationsAndAuxiliaries(int a, bool backward);

    // ---- The stages -------------------------------------------------------------
    void LookupCapitalisedWords();
    // ResolveWordReadings for every word that is translated.
    void ResolveReadingsOfWords();
    void ResolveWordReadings(int a);
    void PreprocessSourceWords();
    // The words whose readings cannot be told apart later: a sentence-initial
    // "Ani", the "kilka" family, the conjunction "nim", "koło".
    void PreprocessPolishWords();
    void FindMultiWordExpressions();
    void GuessByInflectionSuffix();
    void GuessAdjectiveBySuffixTable();
    void GuessOscNoun();
    void GuessComparative();
    void GuessAdverbFromAdjective();
    void MarkUnknownWords();
    void SetPronounFeatures();
    void ResolveDrogiSalutation();
    void PreferNounOrAdjectiveReading();
    void ResolveConditionalParticles();
    void SplitMobilePersonEndings();
    void MarkSemanticClasses();
    void MarkImpersonalPredicatives();
    void MarkReflexiveSie();
    void BuildGroups();
    void AttachSpecialWords();
    void ResolvePrepositions();
    void JoinGenitiveGroups();
    void AgreeMeasureUnits();
    void LookupAdjectiveNounCompounds();
    void DemoteNounReadingsInGroups();
    void MarkClauseBoundaries();
    void SetGroupRolesByPosition();
    void AgreeGroupAfterZa();
    void ClassifyPersonalPronouns();
    void AgreeCoordinatedGroups();
    void ResolveReflexiveVerbs();
    void AssignGroupFunctions();
    void ResolveNalezy();
    void MarkVerbTransitivity();
    void ResolveSubjectObjectRoles();
    void ResolveFunctionWords();
    void MarkNegatedFutureVerbs();
    void ResolveTo();
    void SetVerbGroupTenseAndPerson();
    void DetectCompoundPassive();
    void ResolvePanPani();
    void FindSubjectsInAllClauses();
    void MarkPredicateGroups();
    void MarkCopulaComplements();
    void ChooseReadingsByValency();
    void MarkQuestionWords();
    void InsertHiddenSubjects();
    void FindCollocations();
    void ChooseLexicalVariants();
    void ResolvePrzez();
    void ResolveImpersonalPredicatives();
    void PruneThirdPersonPronounReadings();
    void ResolveClockTimes();
    void InsertPrepositionsForCases();
    void AgreeRelativeKtory();
    void ApplySpanishDeterminers();
    void ResolveReflexiveSam();
    void SetSpanishPronounForms();
    void ResolveSpanishPossessives();
    void PlaceSpanishClitics();
    void ApplySpanishSeLo();
    void MarkPronounsAndTargetWords();

    // ---- Special words, prepositions and quantities --------------------------
    void AttachSpecialWordsPolish();
    // A is the first word of a phrase and A-1 its preposition, which takes
    // the key of its sense for the phrase's cases.
    void ChoosePolishPrepositionSense(int a);
    // A is the first word of a phrase not after a preposition: an
    // adjective phrase after a comma agrees with the noun before it, and
    // the phrase's cases narrow after what precedes it.
    void AgreeGroupAfterQuantity(int a);
    void SetCaseAfterQuantityPolish(int a);
    // "jego", "jej", "ich": a possessive joins the phrase of its noun.
    void AttachPossessivePronoun(int a);
    // "prawie": the adverb "almost", or the noun "prawo" after a
    // preposition.
    void AttachPrawie(int a);
    // "panie": the vocative of "pan" or the plural of "pani".
    void ResolvePanie(int a);
    // "koło": the noun "wheel" or the preposition "near" before a genitive.
    void AttachKolo(int a);

    // ---- Conditionals and clauses ------------------------------------------
    // The past form at Verb becomes the conditional the Particle ("bym",
    // "byś", "by", "byśmy", "byście") makes of it; whether its category
    // changed.
    bool MoveConditionalToVerb(int verb, std::string_view particle);

    // ---- Subjects and functions of groups -----------------------------------
    // The subject search for the finite verb at Verb.
    void FindSubject(int verb);
    // The phrases of Verb's clause that agree with it in person, number and
    // gender become its subject.
    void FindSubjectPolish(int verb);
    // One-word determiner phrases of Word's clause take the cases and gender
    // they have standing alone; every phrase of the clause then narrows its
    // cases by what precedes it.
    void FindSubjectByAgreement(int word);
    // A is the complement of a copula ("jest lekarzem", "był zadowolony") or
    // of a modal before "być".
    bool IsCopulaComplement(int a);

    // ---- Function words ------------------------------------------------------
    // "nie": the verbal negation, the negation after "nigdy", the pronoun
    // after a preposition, the answer, or the plain particle.
    void ResolveNegation(int a);
    // "tak": the answer or the adverb.
    void ResolveTak(int a);
    // "je": the pronoun or the verb "jeść".
    void ResolveJe(int a);
    // "niech", "niechaj": the subjunctive of its verb carries it.
    void TranslateNiech(int a);
    // "były", "była", "byli": the adjective "former" or the verb "być".
    void ResolveBylyForms(int a);
    // "czy": "whether", "or", or the question particle.
    void ResolveCzy(int a);
    // "który", "która", "które": the interrogative or a relative.
    void ResolveKtory(int a);
    // "jaki", "jaka", "jakie": the interrogative, the relative or "how".
    void ResolveJaki(int a);
    // "wolno": "may" (with or without "było") or "slowly".
    void ResolveWolno(int a);
    // A preposition before a phrase about time is marked for the time
    // subject field.
    void MarkPrepositionBeforeGroup(int a);

    // ---- Copulas, head readings, hidden subjects ------------------------------
    // A group head noun takes its reading whose cases fit its group;
    // plural-only nouns get their gender and number.
    void ChooseReadingByValency(int a);
    // A subject word of Marker ("ono4") is put in before the verb group of
    // Verb, as a phrase of its own; nothing when Verb is in no verb group.
    void InsertSubjectPronoun(int verb, std::string_view marker);

    // ---- Groups ------------------------------------------------------------
    // The nominal group that starts at word S; the index of its last word.
    int BuildNominalGroup(int s);
    // The verb group that starts at word W; the index of its last word.
    int BuildVerbGroup(int w);
    // The cases in which a determiner, numeral, adjective or participle form
    // of that Text and Category can stand with a noun of Gender (255: any).
    CaseSet GetDeterminerCaseSet(int word, std::string_view text, int category, int gender);
    // The cases in which word Modifier agrees with word Noun.  Mode is 1 for
    // every caller (2 marks its own second try); it may give the noun
    // "Państwo" another reading.
    CaseSet GetAgreementCaseSet(int noun, int modifier, int mode = 1);

    // After the stages, outside the word-by-word modes.
    void PlaceSpanishAdjectives();
    // Steps of Generate.
    void ApplySpanishContractions();
    void AttachSpanishEnclitics();
};

// Polish categories many stages test: the infinitive, the pronoun and the
// adverb.
inline constexpr int kPolishInfinitiveCategory = 100;
inline constexpr int kPolishPronounCategory = 210;
inline constexpr int kPolishAdverbCategory = 218;

// The Polish categories of a finite verb form: the personal forms of every
// tense and mood, the impersonal "-no/-to" form and the impersonal
// predicatives.
const TByteSet& FiniteVerbCategories();
// The Polish categories of a verb form, the infinitive included.
const TByteSet& VerbFormCategories();
// The categories of a noun that can be the complement of a copula: the
// instrumental forms ("jest lekarzem") and the verbal nouns that stand so.
const TByteSet& PredicativeNounCategories();
// The Polish categories of a noun form (the head of a nominal group).
const TByteSet& NominalCategories();
// The personal and indefinite pronouns that stand for a whole nominal
// group, as a word list.
const TLiteralWordList& GroupEndingPronouns();
// Adverbs of the clause or of a quantity ("nawet", "dużo"), which stay
// outside the phrase after them.
const TLiteralWordList& AdverbsOutsideGroups();
// "nie" and its keys.
std::string_view NegationWords();
// The Polish prepositions that a collocation item may name ("do2", "na4"),
// as a word list.
std::string_view PatternPrepositions();
// The nominative personal pronouns with their keys, as a word list.
const TLiteralWordList& NominativePronounForms();
// The oblique forms of the personal pronouns, as a word list.
const TLiteralWordList& ObliquePronounForms();

// Makes the utterance list create TWypowiedzeniePl for a Polish source.
// Called once at start-up, single-threaded.
void RegisterPolishUtterance();
