#pragma once

// The utterance of a Spanish source text: the ordered passes that read the
// Spanish sentence and prepare its Polish translation, the choice of every
// word's translation, and the generation of the Polish text.  Between two
// passes the driver asks its utterance list whether the worker was told to
// stop, and returns at once when it was.

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "untTransWypTypyEs.h"
#include "untTransWypowiedzenie.h"

class TWypowiedzenia;
class TWypowiedzenieEs;

class TWypowiedzenieEs : public TCustomWypowiedzenie {
public:
    explicit TWypowiedzenieEs(TWypowiedzenia* owner);
    ~TWypowiedzenieEs() override;

    TWypSlowaEs Words;

    // The passes of Analyse, in the order they run.
    static std::span<const TAnalysisPass<TWypowiedzenieEs>> Passes();

    TCustomWypSlowa& GetWords() override { return Words; }
    int FindInfinitive(int a) override;
    bool IsVerbHead(int a) override;
    bool IsObjectOfVerb(int a) override;
    int FindSubjectWord(int a, bool allRoles) override;
    void Analyse() override;
    void Generate() override;
    void Finish() override;

    // ---- The passes -----------------------------------------------------------
    void MarkArticles();
    void SetWordFeatures();
    void DisambiguateWordClasses();
    void JoinMultiWordEntries();
    void JoinMultiWordEntriesSecondPass();
    void BuildPhrases();
    void ResolveNegationAndQue();
    void SetGroupPersonNumber();
    void AssignPronounRoles();
    void TranslateExistentialHaber();
    void JoinCoordinatedGroups();
    void ResolveReflexivePronouns();
    void ApplyPhraseRules();
    void SetFirstPersonByYo();
    void ResolveRelativeClauses();
    void LexicalSpecialCases();
    void ApplyGovernments();
    void ChooseVerbAspect();
    void SetTargetCases();
    void JoinNounAdjective();
    void TranslateFormalAddress();
    // Every word chooses its translation: group heads, adverbs and numerals
    // first, so that the words agreeing with them find their choice made.
    void ChooseTranslations();

    // ---- Word features (passes 1 and 2; later passes call them again) -------
    // Gender and number of word A from its article, pronoun or category;
    // with AllReadings a noun whose readings differ stays undecided.
    void DetectGenderNumber(int a, bool allReadings);
    // Person, verb form and their alternatives from the category.
    void DetectPersonAndVerbForm(int a);
    // Person words and first names, with the surnames after them.
    void DetectNames(int a);

    // ---- Choice among readings (pass 3; the noun/adjective choice is made
    // while the phrases are built) --------------------------------------------
    // Words whose readings the neighbours decide case by case ("este",
    // "hace", "son" ...).
    void ResolveSpecialWords(int a);
    // A finite verb or infinitive against a nominal reading ("el canto",
    // "no canto").
    void ResolveNounVerb(int a);
    // "lo", "la", "los", "las" before a verb are pronouns, else articles.
    void ResolveArticleOrPronoun(int a);
    // A noun against an adjective reading ("grande", "soldado").
    void ResolveNounAdjective(int a);

    // ---- Courtesy forms (pass 21) ---------------------------------------------
    // The Polish text, with its grammar code, that renders "usted" ("ustedes")
    // as the settings choose; capitalised with Capital.
    void FormalAddressSingular(bool capital, std::string& text);
    void FormalAddressPlural(bool capital, std::string& text);

    // ---- Verb groups and noun phrases (pass 6; later passes call them) ----
    // A verb group on word A with the words of its compound tense or
    // periphrasis; the index of its last word, A when none was built.
    int BuildVerbGroup(int a);
    // A noun phrase opened by word A; the index of its last word, A when
    // none was built.
    int BuildNounPhrase(int a);
    // How word W can open a phrase: Kind 0 none, 1 modifiers before a noun
    // (State 1), 2 a pronoun (State 0) or a noun (State 2).
    void PhraseOpening(int w, int& state, int& kind);
    // Whether word I agrees in number and gender with the phrase so far;
    // an undecided accumulator takes I's value.
    bool PhraseAgreement(int i, int& number, int& gender);

    // ---- Negation, "que" and revised readings (pass 7) ---------------------
    // A noun read before a determiner phrase becomes a transitive verb; a
    // verb after "ser" or "estar" becomes a predicative adjective.
    void ReviseVerbAndAdjectiveReadings(int a);
    // "no" before a verb group: silent, and the group is negated.
    void NegateWithNo(int a);
    // "nunca", "nadie", "nada" ...: the next verb group is negated too.
    void NegateAfterNegativeWord(int a);
    // The homonym key of "que" (relative, conjunction, comparative ...).
    void ClassifyQue(int a);
    // "qué" before a noun is a determiner of that noun's phrase.
    void ResolveInterrogativeQue(int a);
    // An ambiguous noun takes the number and gender of its phrase.
    void AgreeNounWithPhrase(int a);

    // ---- Person, number and function of phrases (passes 8 to 11) -----------
    // The person and number of the phrase beginning at A, from its head.
    void SetPhrasePersonNumber(int a);
    // Subject and object pronouns take their function.
    void AssignPronounKind(int a);
    // Subject, object or predicative of the phrase beginning at A, by its
    // position, the persons of the verb and the clitics around it.
    void AssignPhraseFunction(int a);
    // The coordinated function of a phrase after "y" that continues the
    // phrase before it.
    void CoordinateKind(int a);
    // X's phrase is a predicative when V ends a group of "ser" or "estar".
    void ApplyCopulaKind(int x, int v);

    // ---- Reflexives, preposition senses, clitics, quantifiers, the person of
    // "yo" and relative "que" (passes 12 to 15) ----------------------------
    // A "me", "se" ... before the verb group beginning at A (or split off
    // its verb) is the verb's reflexive particle, or Polish "się"/"sobie".
    void ResolveReflexive(int a);
    // The sense of the preposition at A ("de" of origin, genitive or
    // comparison; the personal "a"), and the verbal noun or "by" Polish
    // needs after a preposition before an infinitive.
    void MotionAndTimePhrases(int a);
    // Whether the object clitic at A is direct or indirect, or only doubles
    // a full object (then it is not written).
    void AttachClitics(int a);
    // "todo", "cualquiera", "su", "más", "poco" ... and "si" after "saber".
    void QuantifierPhrases(int a);
    // A verb form of the first or third person after or before "yo" is of
    // the first.
    void FirstPersonByYo(int a);
    // Whether the relative "que" at Q is the subject or the object of its
    // clause, or a conjunction after all.
    void ResolveRelativeQue(int q);

    // Gives word A the homonym key Key ("de1", "que3") and reads it again
    // under it; true then.  A key the dictionaries do not hold is still
    // given as the word's Text, for the rules after, but the word keeps the
    // readings and the translation of its own text (false).
    bool SetHomonymKey(int a, std::string_view key);

    // ---- Target cases (pass 19) ---------------------------------------------
    // The Polish case of the phrase beginning at A from its function, when
    // no government gave one, and the gender of "yo" and "tú".
    void SetPhraseCase(int a);
    // The Polish negation before the verb group beginning at A.
    void FinishVerbGroup(int a);

    // ---- Operations the passes share (a = word index; safe for any index) ----
    int SkipAdverbs(int a, bool backward);
    int SkipAdverbsAndNo(int a, bool backward);
    int SkipAdverbsAndPrepositionalPhrases(int a, bool backward);
    int SkipClitics(int a, bool backward);
    // The persons word A can have (from its group with UseGroup).
    TByteSet PersonSetOf(int a, bool useGroup);
    bool PersonsAgree(int a, int b, bool useSetOfB, bool useSetOfA, bool useGroups);
    // Not both genders (numbers) decided and different.
    bool GendersCompatible(int a, int b, bool useGroups);
    bool NumbersCompatible(int a, int b, bool useGroups);
    bool GenderAndNumberCompatible(int a, int b, bool useGroups);
    // Whether an article can belong to word A whose possible categories are
    // Categories; NextText is the text after the article.
    bool ArticleFitsCategories(std::string_view article, std::string_view nextText,
                               const TByteSet& categories, int a);
    bool NextStartsWithStressedA(int a);
    // The clitic at P is doubled by the pronoun after the "a" at A
    // ("me ... a mí", "lo ... a usted").
    bool IsDoubledPronoun(int p, int a);
    bool IsPersonalAPhrase(int a, bool strict);
    bool TranslationIsPersonal(int a);

private:
    // Whether a dictionary of the direction holds Key as a headword or form.
    bool dictionariesHold(std::string_view key);
    // The searches dictionariesHold answers from its memory.
    bool searchDictionariesFor(std::string_view key);
    // The sense keys of "de" and "a", and what the other prepositions ask of
    // an infinitive after them.
    void keyOfDe(int a);
    void keyOfA(int a);
    // Whether the clitic split off the verb group beginning at A is of the
    // person of its subject (a reflexive), as far as the verbs tell.
    bool encliticOfSubject(int a, int clitic);
    // The clitic at X produces no output: it only doubles an object.
    void dropDoubledClitic(int x);
    // AssignPhraseFunction, which analyses the phrases coordinated with
    // A's or following it first, Depth levels deep; EarliestVerb is
    // earliestVerbGroupWord(), which its fallback asks.
    void assignPhraseFunction(int a, int depth, int earliestVerb);
    // The first word of the earliest verb group, -1 without one: the
    // fallback of assignPhraseFunction asks whether a verb comes before a
    // phrase.
    int earliestVerbGroupWord();
    // The word whose dictionary labels tell how verb group word A governs:
    // the participle of a compound tense rather than its auxiliary.
    int lexicalVerb(int a);
    int kindOf(int a);
    // The verb of the phrase beginning at A: the verb-group word just before
    // it, else the nearest one of the clause (forward first); -1 none.
    int verbOfPhrase(int a);
    // What verbOfPhrase's two walks over the groups find from each word,
    // read once for pass 19, which moves no group and no clause start:
    // Forward and BackWord/BackFirst are the walks' results from the word
    // (-1 none; backward, the word reached and its group's first word), and
    // ClauseStarts counts the clause starts from word 1 up to the word.
    struct TVerbWalk {
        int Forward = -1;
        int BackWord = -1;
        int BackFirst = -1;
        int ClauseStarts = 0;
    };
    void readVerbWalks();
    int verbOfPhraseFromWalks(int a);
    std::vector<TVerbWalk> verbWalks_;
    bool verbWalksInPass_ = false;
    bool verbWalksRead_ = false;
    void setKind(int a, int kind);
    TByteSet personSet(int a, bool useGroup, bool useWordSet);
    // Gender or number values other than these two are undecided.
    static bool isDecided(int value) { return value == 1 || value == 2; }
};

// Spanish categories several passes test: the numeral, the article and the
// adverb.
inline constexpr int kSpanishNumeralCategory = 215;
inline constexpr int kSpanishArticleCategory = 216;
inline constexpr int kSpanishAdverbCategory = 250;
// The Spanish category of an infinitive.
inline constexpr int kSpanishInfinitiveCategory = 80;

// Makes the utterance list create TWypowiedzenieEs for a Spanish source.
// Called once at start-up, single-threaded.
void RegisterSpanishUtterance();
