// Who does what in each clause: the reflexive reading of a verb with its
// "się" or "sobie", the subject that agrees with the clause's finite verb in
// person, number and gender, the functions of the other phrases by their
// cases (direct object, dative, genitive, prepositional phrase), the
// impersonal "należy".

#include "untTranslatorPl.h"

#include <array>

#include "untEngineText.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {


// ---- Reflexive verbs ---------------------------------------------------------

constexpr TLiteralWordList kReflexives{"<się><sobie>"_e};
// Words a reflexive may stand behind on its way to the verb ("się nie
// boi", "się tego boi").
constexpr TLiteralWordList kBetweenReflexiveAndVerb{
    "<nie><nie1><nie2><tego><temu><tym><czegoś><czemuś><czymś>"_e};
// Verbs whose "się" before an infinitive belongs to the infinitive ("chcę
// się uczyć").
constexpr TLiteralWordList kModalsBeforeInfinitive{"<mieć><chcieć>"_e};
constexpr TLiteralWordList kReflexiveTags{"<*r><*ř>"_e};
constexpr TLiteralWordList kSobieTags{"<*T><*C>"};

const TByteSet& betweenReflexiveCategories() {
    // Pronouns and adverbs.
    static const TByteSet set = CategoryRanges({{210, 210}, {216, 216}, {218, 218}});
    return set;
}

// ---- Subjects ---------------------------------------------------------------

// The verb's subject as the clause may show it: a pronoun by its text, or a
// phrase by its cases (and gender).  A phrase matches when its cases hold
// Case and, with Genders not empty, its gender is one of them; with
// NeedsSC, only a phrase that has PhraseRole 9 (a quantity phrase).
struct TSubjectByCase {
    char Case;
    std::string_view Genders;
    bool NeedsSC;
};

struct TSubjectRow {
    std::array<int, 6> Categories;  // 0 ends the row
    TLiteralWordList Pronouns;
    std::array<TSubjectByCase, 2> Phrases;  // Case 0 ends the row
};

constexpr TLiteralWordList kThirdSingularMasculine{"<on><kto><nikt><ktoś><ktokolwiek><któż>"_e};

// Every other category of 101..141 (the first person singular) takes "ja".
constexpr TSubjectRow kSubjectTable[] = {
    {{102, 112, 113, 125, 126, 137}, "<ty><Ty>"_e, {}},
    {{103, 138}, "<on><ona><ono><kto><nikt><ktoś><ktokolwiek><któż>"_e, {{{'1', "", false}, {'A', "", true}}}},
    {{104, 117, 118, 130, 131, 139}, "<my>"_e, {}},
    {{105, 119, 120, 132, 133, 140}, "<wy><Wy>"_e, {}},
    {{106, 141}, "<oni><one>"_e, {{{'A', "", false}}}},
    {{107, 108, 109}, ""_e, {}},
    {{114, 127}, kThirdSingularMasculine, {{{'1', "012", false}}}},
    {{115, 128}, "<ona>"_e, {{{'1', "3", false}}}},
    {{116, 129}, "<ono>"_e, {{{'1', "4", false}, {'A', "", true}}}},
    {{121, 134}, "<oni>"_e, {{{'A', "0", false}}}},
    {{122, 135}, "<one>"_e, {{{'A', "1234", false}}}},
};

const TSubjectRow& subjectRowOf(int category) {
    static constexpr TSubjectRow kFirstSingular{{}, "<ja>"_e, {}};
    for (const TSubjectRow& row : kSubjectTable) {
        for (int c : row.Categories) {
            if (c != 0 && c == category) return row;
        }
    }
    return kFirstSingular;
}

// Third-person verbs: every phrase that agrees is a subject (coordinated
// subjects), not just the first.
const TByteSet& thirdPersonCategories() {
    static const TByteSet set =
        CategoryRanges({{103, 103}, {106, 106}, {114, 116}, {121, 122}, {127, 129}, {134, 135}, {138, 138}, {141, 141}});
    return set;
}
const TByteSet& thirdSingularPastCategories() {
    static const TByteSet set = CategoryRanges({{114, 116}, {127, 129}});
    return set;
}
const TByteSet& thirdPluralPastCategories() {
    static const TByteSet set = CategoryRanges({{121, 122}, {134, 135}});
    return set;
}

// Verb forms that take no subject of their own: the infinitive, the
// imperatives, the impersonal "-no/-to" and the impersonal predicatives.
const TByteSet& subjectlessCategories() {
    static const TByteSet set = CategoryRanges({{100, 100}, {107, 109}, {144, 144}, {146, 146}});
    return set;
}

// A one-word determiner phrase standing alone may be a subject: the cases
// and gender it then has, by determiner category 81..95.  The gender sits
// beside the cases so that the two stay in step.
struct TDeterminerSubject {
    std::string_view Cases;
    int Gender;
};

constexpr int kFirstDeterminer = 81;
constexpr TDeterminerSubject DeterminerCaseSets[] = {
    {"14",   Gender::MasculineInanimate},  // 81
    {"1",    Gender::Feminine},            // 82
    {"14AD", Gender::Neuter},              // 83
    {"24",   Gender::MasculineInanimate},  // 84
    {"236",  Gender::Feminine},            // 85
    {"3",    Gender::MasculineInanimate},  // 86
    {"45",   Gender::Feminine},            // 87
    {"56C",  Gender::MasculineInanimate},  // 88
    {"BDF",  Gender::MasculineInanimate},  // 89
    {"E",    Gender::MasculineInanimate},  // 90
    {"A",    Gender::MasculineInanimate},  // 91
    {"14A",  Gender::MasculineInanimate},  // 92
    {"D",    Gender::Feminine},            // 93
    {"14",   Gender::Neuter},              // 94
    {"AD",   Gender::MasculineInanimate},  // 95
};
static_assert(std::size(DeterminerCaseSets) == 95 - kFirstDeterminer + 1);

// Pronouns that stand as a determiner of their own: "tę" (93), the neuter
// singular (94) and the plural (95).
constexpr TLiteralWordList kFeminineDeterminer{"<tę>"_e};
constexpr TLiteralWordList kNeuterDeterminers{"<to><to1><to2><tamto><jedno><wszystko><owo><samo>"};
constexpr TLiteralWordList kPluralDeterminers{"<te><tamte><jedne><wszystkie><owe><same>"};
// The masculine-personal plural demonstratives standing alone ("ci
// przyszli", esos vinieron), also under the keys the reading of "ci" gives
// them: a nominative plural, whichever category their entry has.
constexpr TLiteralWordList kPersonalPluralDeterminers{"<ci><ci1><ci3><tamci>"};

// ---- Functions of the phrases --------------------------------------------------

constexpr TLiteralWordList kNalezy{"<należy><należało>"_e};

// The copulas and the modals before "być" whose complement is predicative.
constexpr TLiteralWordList kCopulas{
    "<być><bywać><nazywać><nazwać><zostać><zostawać><pozostać><pozostawać><wydawać><okazać><okazywać>"
    "<stawać><stać><stać1>"_e};
constexpr TLiteralWordList kModals{"<musieć><powinien><móc><potrafić>"_e};

const TByteSet& adjectiveCategories() {
    static const TByteSet set = CategoryRanges({{77, 99}});
    return set;
}
bool has(std::string_view cases, char c) { return cases.find(c) != std::string_view::npos; }

}  // namespace

const TByteSet& PredicativeNounCategories() {
    static const TByteSet set = CategoryRanges({{5, 5}, {12, 12}, {37, 38}, {184, 184}, {187, 187}});
    return set;
}

// ---- Reflexive verbs -----------------------------------------------------------

void TWypowiedzeniePl::ResolveReflexiveVerbs() {
    for (int i = 0; i < Words.Count(); ++i) {
        TWypSlowoPl& verb = Words.WordAt(i);
        const bool participle = InRange(verb.Category, 161, 170);
        if (!InRange(verb.Category, 100, 149) && !participle) continue;
        int r = i + 1;
        if (!participle) {
            // Back over negations, pronoun objects and adverbs to a "się"
            // before the verb; else forward to one after it.
            r = i - 1;
            // A reflexive or a subject pronoun ends the way back.
            while (r > 0 && !TextInList(r, kReflexives) && !TextInList(r, NominativePronounForms()) &&
                   (CategoryIn(r, betweenReflexiveCategories()) || TextInList(r, kBetweenReflexiveAndVerb))) {
                --r;
            }
            if (!TextInList(r, kReflexives)) {
                r = i + 1;
                while (IsWordIndex(r) && !TextInList(r, kReflexives) && CategoryIn(r, betweenReflexiveCategories())) ++r;
            }
        }
        if (!TextInList(r, kReflexives) || !Words.WordAt(r).IsOutput) continue;
        // "chcę się uczyć": the "się" is the infinitive's.
        if (i < r && CategoryIs(r + 1, kPolishInfinitiveCategory) &&
            (TextInList(i, kModalsBeforeInfinitive) || TextInListExact(i, kModalsBeforeInfinitive) ||
             TextIs(i, "należy"_e))) {
            continue;
        }
        int reading = -1;
        if (TextIs(r, "się"_e)) {
            reading = verb.Meanings.IndexOfFlaggedSubrecord();
            if (reading < 0) reading = verb.Meanings.IndexOfSubrecordTagIn(kReflexiveTags);
            if (reading >= 0) verb.IncludeFlag(WordFlag::ReflexiveSense);
        } else {
            reading = verb.Meanings.IndexOfSubrecordTagIn(kSobieTags);
            if (reading >= 0) verb.IncludeFlag(WordFlag::SobieSense);
        }
        if (reading < 0) continue;
        if (reading != 0) verb.ChooseMeaning(reading, false);
        TWypSlowoPl& reflexive = Words.WordAt(r);
        reflexive.IsOutput = false;
        if (TCustomWypGrupa* group = groupOf(r); group && group->Kind == PhraseRole::D) group->SetKind(PhraseRole::BRAK);
        verb.IncludeFlag(WordFlag::R);
    }
}

// ---- Subjects ------------------------------------------------------------------

void TWypowiedzeniePl::FindSubject(int verb) { FindSubjectPolish(verb); }

void TWypowiedzeniePl::FindSubjectPolish(int verb) {
    if (!IsWordIndex(verb)) return;
    const int category = Words.WordAt(verb).Category;
    if (!InRange(category, 101, 141)) return;
    int first = -1;
    int last = -1;
    GetClause(verb, first, last);
    const bool thirdPerson = InByteSet(category, thirdPersonCategories());
    const TSubjectRow& row = subjectRowOf(category);

    // The phrases that may be subjects: not prepositional, not a name in
    // apposition.  The phrase that begins at B, or null.
    const auto candidate = [&](int b) -> TCustomWypGrupa* {
        TCustomWypGrupa* g = groupOfLevel(b, GroupLevel::Phrase);
        return g && g->FirstWord == b && g->Kind != PhraseRole::P && g->Kind != PhraseRole::ChainEnd ? g : nullptr;
    };
    const auto agrees = [&](int b, const TCustomWypGrupa& g) {
        if (TextInList(b, row.Pronouns)) return true;
        for (const TSubjectByCase& phrase : row.Phrases) {
            if (phrase.Case == 0) break;
            if (!has(g.Cases, phrase.Case)) continue;
            if (phrase.NeedsSC && !g.HasRole(PhraseRole::SC)) continue;
            if (!phrase.Genders.empty() && !(InRange(g.Gender, 0, 9) && has(phrase.Genders, char('0' + g.Gender)))) {
                continue;
            }
            return true;
        }
        return false;
    };

    bool matched = false;
    for (int b = first; b <= last; ++b) {
        TCustomWypGrupa* g = candidate(b);
        if (!g || !agrees(b, *g)) continue;
        g->SetKind(PhraseRole::S);
        matched = true;
        if (!thirdPerson) break;
    }
    // A nominative without a gender of its own (a pronoun, a numeral).
    const bool singularPast = InByteSet(category, thirdSingularPastCategories());
    if (!matched && (singularPast || InByteSet(category, thirdPluralPastCategories()))) {
        for (int b = first; b <= last; ++b) {
            TCustomWypGrupa* phrase = candidate(b);
            if (!phrase) continue;
            TCustomWypGrupa& g = *phrase;
            if (has(g.Cases, singularPast ? '1' : 'A') && g.Gender < 0) {
                g.SetKind(PhraseRole::S);
                matched = true;
                break;
            }
        }
    }
    // Coordinated singular subjects of a plural verb: the first of them.
    if (!matched && (category == 106 || category == 141 || InByteSet(category, thirdPluralPastCategories()))) {
        for (int b = first; b <= last; ++b) {
            TCustomWypGrupa* phrase = candidate(b);
            if (!phrase) continue;
            TCustomWypGrupa& g = *phrase;
            bool fits = has(g.Cases, '1');
            if (category == 121 || category == 134) fits = fits && g.Gender == Gender::MasculinePersonal;
            if (category == 122 || category == 135) fits = fits && InRange(g.Gender, 1, 4);
            if (fits) {
                g.SetKind(PhraseRole::SH);
                matched = true;
                break;
            }
        }
    }
    if (thirdPerson && !ClauseHasSubject(verb, true, true, true, true, true)) {
        const int before = GroupFirst(verb) - 1;
        TCustomWypGrupa* g = groupOfLevel(before, GroupLevel::Phrase);
        if (g && before >= first && g->Kind == PhraseRole::ChainEnd) g->SetKind(PhraseRole::SDU);
    }
}

void TWypowiedzeniePl::FindSubjectByAgreement(int word) {
    int first = -1;
    int last = -1;
    GetClause(word, first, last);
    if (first < 0) return;
    for (int b = first; b <= last; ++b) {
        // The word's phrase, looked up once; only its fields change.
        TCustomWypGrupa* const phrase = groupOfLevel(b, GroupLevel::Phrase);
        if (!phrase || phrase->FirstWord != phrase->LastWord) continue;
        const TWypSlowoPl& w = Words.WordAt(b);
        if ((IsInWordList(w.Text, kPersonalPluralDeterminers) ||
             IsInWordList(w.SourceText, kPersonalPluralDeterminers)) &&
            w.WordClass == WordClass::Determiner) {
            TCustomWypGrupa& g = *phrase;
            g.Cases = "A";
            g.Gender = Gender::MasculinePersonal;
            g.Number = 2;
            continue;
        }
        int category = w.Category;
        if (IsInWordList(w.Text, kFeminineDeterminer)) {
            category = 93;
        } else if (IsInWordList(w.Text, kNeuterDeterminers)) {
            category = 94;
        } else if (IsInWordList(w.Text, kPluralDeterminers)) {
            category = 95;
        } else if (!InRange(category, kFirstDeterminer, 95)) {
            continue;
        }
        const TDeterminerSubject& alone = DeterminerCaseSets[category - kFirstDeterminer];
        TCustomWypGrupa& g = *phrase;
        g.Cases = alone.Cases;
        g.Gender = alone.Gender;
        if (alone.Cases.find_first_of("1234567") == std::string_view::npos) g.Number = 2;
    }
    for (int b = first; b <= last; ++b) {
        if (IsPhraseFirst(b)) AgreeGroupAfterQuantity(b);
    }
}

void TWypowiedzeniePl::FindSubjectsInAllClauses() {
    const TClauseBoundsScope clauses(*this);
    for (int s = 0; IsWordIndex(s);) {
        int first = -1;
        int last = -1;
        GetClause(s, first, last);
        FindSubjectByAgreement(first);
        s = last + 1;
    }
}

// ---- Functions of the phrases ----------------------------------------------------

void TWypowiedzeniePl::AssignGroupFunctions() {
    const TClauseBoundsScope clauses(*this);
    for (int s = 0; IsWordIndex(s);) {
        int first = -1;
        int last = -1;
        GetClause(s, first, last);
        s = last + 1;
        const int v = FindClauseVerb(first);
        if (v >= 0 && !CategoryIn(v, subjectlessCategories())) {
            FindSubject(v);
            if (!ClauseHasSubject(first, true, true, true, true, true)) {
                FindSubjectByAgreement(first);
                FindSubject(v);
            }
        }
        for (int f = first; f <= last; ++f) {
            TCustomWypGrupa* g = groupOfLevel(f, GroupLevel::Phrase);
            if (!g || g->FirstWord != f) continue;
            const std::string& cases = g->Cases;
            const bool firstWordSilent = CategoryIs(f, 0);
            if (g->Kind == PhraseRole::S) {
                // A subject that could as well be the object: nominative
                // and accusative have one form.
                const bool ambiguous = (has(cases, '1') && has(cases, '4')) || (has(cases, 'A') && has(cases, 'D'));
                if (!ambiguous) {
                    if (firstWordSilent) g->SetKind(PhraseRole::SU);
                } else {
                    g->SetKind(firstWordSilent ? PhraseRole::SDU : PhraseRole::SD);
                    if (cases == "ADX") g->Cases = "A";
                }
            } else if (g->IsPrepositional()) {
                g->SetKind(PhraseRole::P);
            } else if (g->Kind == PhraseRole::BRAK) {
                if (v < 0 && (StartsWith(cases, "1") || StartsWith(cases, "A"))) {
                    g->SetKind(PhraseRole::X);
                } else if (!has(cases, '4') && !has(cases, 'D')) {
                    if (has(cases, '2') || has(cases, 'B')) {
                        g->SetKind(PhraseRole::G);
                    } else if (has(cases, '3') || has(cases, 'C')) {
                        g->SetKind(PhraseRole::C);
                    }
                } else if (!(TextIs(f, "się"_e) && !Words.WordAt(f).IsOutput)) {
                    if (cases != "ADX") {
                        g->SetKind(PhraseRole::D);
                    } else if (v >= 0 && (TextInList(v - 1, NegationWords()) || TextInList(v + 1, NegationWords()))) {
                        // "nie czytam książki": the object of a negated
                        // verb is genitive, and "książki" a genitive
                        // singular, not the plural its "ADX" stood for.
                        g->SetKind(PhraseRole::G);
                        g->Cases = "2";
                        g->Number = GrammaticalNumber::Singular;
                    } else {
                        g->SetKind(PhraseRole::D);
                        g->Cases = "D";
                    }
                }
            }
        }
    }
}

void TWypowiedzeniePl::ResolveNalezy() {
    for (int i = 0; i < Words.Count(); ++i) {
        if (!TextInList(i, kNalezy) || HasFlag(i, WordFlag::R) || ClauseHasSubject(i, true, false, false, false, false)) {
            continue;
        }
        int first = -1;
        int last = -1;
        GetClause(i, first, last);
        bool infinitive = false;
        for (int k = first; k <= last && !infinitive; ++k) infinitive = CategoryIs(k, kPolishInfinitiveCategory);
        if (!infinitive) continue;
        // "należy to zrobić": one must do it; the phrase is the object.
        for (int k = first; k <= last; ++k) {
            TCustomWypGrupa* g = groupOf(k);
            if (g && g->FirstWord == k && g->Kind == PhraseRole::SD) g->SetKind(PhraseRole::D);
        }
        SetWordKey(i, Words.WordAt(i).Text + "1");
        Words.WordAt(i).SetCategory(146);
    }
}

void TWypowiedzeniePl::ResolveSubjectObjectRoles() {
    const TClauseBoundsScope clauses(*this);
    for (int s = 0; IsWordIndex(s);) {
        int first = -1;
        int last = -1;
        GetClause(s, first, last);
        s = last + 1;
        const auto phraseAt = [&](int k) -> TCustomWypGrupa* {
            TCustomWypGrupa* g = groupOfLevel(k, GroupLevel::Phrase);
            return g && g->FirstWord == k ? g : nullptr;
        };
        const auto inClause = [&](const TCustomWypGrupa* g) { return g && g->FirstWord >= first && g->LastWord <= last; };
        // The nearest phrase on one side of G that is not prepositional.
        const auto neighbour = [&](const TCustomWypGrupa& g, bool right) -> TCustomWypGrupa* {
            for (int k = right ? g.LastWord + 1 : g.FirstWord - 1; IsWordIndex(k); k += right ? 1 : -1) {
                TCustomWypGrupa* h = groupOfLevel(k, GroupLevel::Phrase);
                if (!h) continue;
                if (!h->IsPrepositional()) return h;
                k = right ? h->LastWord : h->FirstWord;
            }
            return nullptr;
        };

        // Beside a subject, a phrase that could be either is the object.
        for (int k = first; k <= last; ++k) {
            TCustomWypGrupa* subject = phraseAt(k);
            if (!subject || subject->Kind != PhraseRole::S) continue;
            for (bool right : {true, false}) {
                TCustomWypGrupa* other = neighbour(*subject, right);
                if (inClause(other) && other->Kind == PhraseRole::SD) other->SetKind(PhraseRole::D);
            }
        }

        TCustomWypGrupa* b = nullptr;
        TCustomWypGrupa* o = nullptr;
        TCustomWypGrupa* u = nullptr;
        TCustomWypGrupa* c1 = nullptr;
        TCustomWypGrupa* c2 = nullptr;
        for (int k = first; k <= last; ++k) {
            TCustomWypGrupa* g = phraseAt(k);
            if (!g) continue;
            if (g->Kind == PhraseRole::S && !b) b = g;
            if (g->Kind == PhraseRole::D && !o) o = g;
            if (g->Kind == PhraseRole::SDU && !u) u = g;
            if (g->Kind == PhraseRole::SD) {
                if (!c1) {
                    c1 = g;
                } else if (!c2) {
                    c2 = g;
                }
            }
        }
        const int v = FindClauseVerb(first);
        const auto beforeVerb = [&](const TCustomWypGrupa* g) { return v >= 0 && g->LastWord < v; };
        const auto afterVerb = [&](const TCustomWypGrupa* g) { return v >= 0 && g->FirstWord > v; };
        if (b && c1) {
            if ((beforeVerb(b) && afterVerb(c1)) || (beforeVerb(c1) && afterVerb(b))) {
                b->SetKind(PhraseRole::S);
                c1->SetKind(PhraseRole::D);
            }
        } else if (b && u) {
            if (beforeVerb(u) && afterVerb(b)) u->SetKind(PhraseRole::DU);
        } else if (c1 && c2) {
            const bool swap = IsCopulaComplement(c1->FirstWord) && !IsCopulaComplement(c2->FirstWord);
            (swap ? c2 : c1)->SetKind(PhraseRole::S);
            (swap ? c1 : c2)->SetKind(PhraseRole::D);
        } else if (c1) {
            const int person = v >= 0 ? Words.WordAt(v).GetGroup()->Person : 0;
            const bool impersonalObject = afterVerb(c1) && HasFlag(v, WordFlag::T) &&
                                          (person == 0 || person == 3 || person == 6);
            if (!impersonalObject) c1->SetKind(PhraseRole::S);
        } else if (u && o) {
            if (beforeVerb(u) && afterVerb(o)) u->SetKind(PhraseRole::SU);
        }
    }
}

bool TWypowiedzeniePl::IsCopulaComplement(int a) {
    if (!IsWordIndex(a)) return false;
    // Every word is asked: its category rules most out before its phrase
    // is read.
    static const TByteSet& predicativeNouns = PredicativeNounCategories();
    const int category = Words.WordAt(a).Category;
    const auto predicativeAdjective = [&] {
        if (!InByteSet(category, adjectiveCategories())) return false;
        const TCustomWypGrupa* g = groupOf(a);
        return g && (StartsWith(g->Cases, "1") || StartsWith(g->Cases, "A")) && IsObjectOfVerb(a);
    };
    if (!InByteSet(category, predicativeNouns) && !predicativeAdjective()) return false;
    // The verb lists name headwords; an inflected form keeps its own text,
    // so the headword counts as well.
    const auto verbIn = [&](int v, std::string_view list) {
        return CategoryIn(v, FiniteVerbCategories()) && (TextInList(v, list) || TextInListExact(v, list));
    };
    const int v = FindCategoryNear(a, VerbFormCategories(), false, true);
    if (verbIn(v, kCopulas)) return true;
    if (!TextIs(v, "być"_e) && !TextEquals(v, "być"_e)) return false;
    return verbIn(FindCategoryNear(v, VerbFormCategories(), false, true), kModals);
}
