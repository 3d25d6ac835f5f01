// Nominal groups (determiners, numerals, adjectives and participles around
// one noun whose cases agree) and verb groups (a compound future, "można
// było") of a Polish sentence, with the case tables by which a modifier
// agrees with its noun.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "untTranslatorPl.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr TLiteralWordList kNotGroupStart{"<-><--><,>"};
constexpr TLiteralWordList kCoordinators{"<i><oraz><lub><albo><,>"};
constexpr TLiteralWordList kHyphen{"<->"};
// A pronoun stands for a whole nominal group: nothing joins it.
constexpr TLiteralWordList kGroupEndingPronouns{
    "<ja><ty><Ty><on><ona><ono><my><wy><Wy><oni><one><ja0><ty0><on0><on2><on30><on31><ona0>"
    "<ona2><ona30><ona31><ono0><ono3><ono32><my0><wy0><kto><co><nikt><nic><ktoś><coś>"
    "<ktokolwiek><cokolwiek><kto bądź><co bądź><wszystko>"_e};
// Adverbs that qualify the clause or a quantity, not the adjective after
// them ("nawet duży dom": "nawet" stays outside the group).
constexpr TLiteralWordList kAdverbsOutsideGroup{
    "<nawet><gdzieś><jako><dużo><za dużo><zbyt dużo><mało><za mało><zbyt mało><wiele>"
    "<za wiele><zbyt wiele><mnogo><skol'ko><neskol'ko><stol'ko><nemnogo>"_e};
constexpr TLiteralWordList kQuantityWords{
    "<dużo><za dużo><zbyt dużo><mało><za mało><zbyt mało><wiele><za wiele><zbyt wiele>"
    "<mnogo><skol'ko><neskol'ko><stol'ko><nemnogo>"_e};
constexpr TLiteralWordList kFutureOfByc{"<będę><będziesz><będzie><będziemy><będziecie><będą>"_e};
constexpr TLiteralWordList kGenitiveAfterQuantity{"<2><24><B><BD>"};

bool between(int c, int first, int last) { return c >= first && c <= last; }
bool isParticiple(int c) { return between(c, 150, 170); }
bool isVerbCategory(int c) { return between(c, 100, 149); }

bool isNounCategory(int c) { return between(c, 1, 64) || between(c, 68, 75) || between(c, 181, 189); }
bool isAttributeCategory(int c) { return between(c, 77, 99) || c == 210 || c == 216 || isParticiple(c); }
bool isPreModifiedCategory(int c) { return between(c, 77, 99) || isParticiple(c); }
bool isGroupStarterCategory(int c) {
    return between(c, 1, 75) || between(c, 77, 99) || between(c, 181, 189) || c == 210 || c == 216 ||
           between(c, 241, 249) || isParticiple(c);
}
// Cardinal numerals: "pięć", "pięciu", "pięcioma" and the forms of "dwa".
bool isNumeralCategory(int c) { return between(c, 65, 67); }
bool isQuantityLikeCategory(int c) {
    return between(c, 65, 67) || between(c, 77, 99) || c == 210 || c == 216 || between(c, 241, 249) ||
           isParticiple(c);
}

bool beginsWithPluralCase(std::string_view cases) {
    return !cases.empty() && cases.front() >= 'A' && cases.front() <= 'F';
}

// ---- Case tables --------------------------------------------------------------
// A row applies to a form whose Text is in Texts (none: {}) or whose category is one of
// Categories (0 ends the list); its first alternative whose gender test
// holds gives the cases.  When none holds the result is empty: later rows
// are not tried, as a form matched by its text is that form and no other.

// Gender tests: a bit per gender 0..6; kAlways holds for any gender.
constexpr std::uint8_t kAlways = 0xFF;
// In the determiner table: the caller's "any gender" (255).
constexpr std::uint8_t kAnyGender = 0x80;
// In the agreement table: the noun is "panie" (a vocative or plural of
// "pan", whose readings carry no gender the rows test).
constexpr std::uint8_t kPanieNoun = 0x80;

consteval std::uint8_t genders(std::initializer_list<int> members) {
    std::uint8_t bits = 0;
    for (int g : members) bits |= static_cast<std::uint8_t>(g == 255 ? kAnyGender : 1u << g);
    return bits;
}

struct TCaseAlternative {
    std::uint8_t Genders;
    std::string_view Cases;
};

struct TCaseRow {
    TLiteralWordList Texts;
    std::array<int, 4> Categories;
    std::array<TCaseAlternative, 3> Alternatives;
};

constexpr TCaseRow kDeterminerCases[] = {
    {"<tę>"_e, {93}, {{{genders({3, 255}), "4"}}}},
    {"<to><tamto><jedno><wszystko><owo><samo>"_e, {94}, {{{genders({4, 255}), "147"}}}},
    {"<te><tamte><jedne><wszystkie><owe><same>"_e, {95}, {{{genders({1, 2, 3, 4, 255}), "AD"}}}},
    {"<dwa><oba>"_e, {}, {{{genders({1, 2, 4, 255}), "AD"}}}},
    {"<dwaj><trzej><czterej><obaj>"_e, {}, {{{genders({0, 255}), "A"}}}},
    {"<dwie><obie>"_e, {}, {{{genders({3, 255}), "AD"}}}},
    {"<dwóch><trzech><czterech>"_e, {}, {{{genders({0, 255}), "ABDF"}, {kAlways, "BF"}}}},
    {"<dwu><obu>"_e, {}, {{{genders({0, 255}), "ABCDF"}, {kAlways, "BCF"}}}},
    {"<dwom><dwóm><trzem><czterem>"_e, {}, {{{kAlways, "C"}}}},
    {"<dwoma><trzema><czterema><oboma>"_e, {}, {{{kAlways, "E"}}}},
    {"<dwiema><obiema>"_e, {}, {{{genders({0, 255}), "E"}}}},
    {"<trzy><cztery>"_e, {}, {{{genders({1, 2, 3, 4, 255}), "AD"}}}},
    {"<pięć><sto>"_e, {65}, {{{genders({1, 2, 3, 4, 255}), "AD"}}}},
    {"<pięciu><stu>"_e, {66}, {{{genders({0, 255}), "ABCDF"}, {kAlways, "BCF"}}}},
    {"<pięcioma>"_e, {67}, {{{kAlways, "E"}}}},
    {{}, {81, 150, 171}, {{{genders({0, 2}), "17"}, {genders({1, 255}), "147"}}}},
    {{}, {82, 152, 162, 172}, {{{genders({3, 255}), "17"}}}},
    {{}, {83, 153, 163, 173}, {{{genders({1, 2, 3}), "AD"}, {genders({4, 255}), "147AD"}}}},
    {{}, {84, 154, 164, 174}, {{{genders({0, 2, 255}), "24"}, {genders({1, 4}), "2"}}}},
    {{}, {85, 155, 165, 175}, {{{genders({3, 255}), "236"}}}},
    {{}, {86, 156, 166, 176}, {{{genders({0, 1, 2, 4, 255}), "3"}}}},
    {{}, {87, 157, 167, 177}, {{{genders({3, 255}), "45"}}}},
    {{}, {88, 158, 168, 178}, {{{genders({0, 1, 2, 4, 255}), "56C"}, {genders({3}), "C"}}}},
    {{}, {89, 159, 169, 179}, {{{genders({0, 255}), "BDF"}, {genders({1, 2, 3, 4}), "BF"}}}},
    {{}, {90, 160, 170, 180}, {{{kAlways, "E"}}}},
    {{}, {91, 151, 181}, {{{genders({0, 255}), "A"}}}},
    {{}, {92, 161}, {{{genders({0, 2}), "17A"}, {genders({1}), "147"}, {genders({255}), "147A"}}}},
};

// The same forms against a real noun: the tests ask whether the genders of
// the noun's readings meet a set (5 and 6 are the plural-only genders).
constexpr TCaseRow kAgreementCases[] = {
    {"<tę>"_e, {93}, {{{genders({3}), "4"}}}},
    {"<to><tamto><jedno><wszystko><owo><samo>"_e, {94}, {{{genders({4}), "147"}}}},
    {"<te><tamte><jedne><wszystkie><owe><same>"_e, {95}, {{{genders({1, 2, 3, 4, 5}), "AD"}}}},
    {"<dwa>"_e, {}, {{{genders({1, 2, 4, 5}), "AD"}}}},
    {"<dwaj><trzej><czterej>"_e, {}, {{{genders({0, 6}), "A"}}}},
    {"<dwie>"_e, {}, {{{genders({3, 5}), "AD"}}}},
    {"<dwóch><trzech><czterech>"_e, {}, {{{genders({0, 6}), "ABDF"}, {kAlways, "BF"}}}},
    {"<dwu>"_e, {}, {{{genders({0, 6}), "ABCDF"}, {kAlways, "BCF"}}}},
    {"<dwom><dwóm><trzem><czterem>"_e, {}, {{{kAlways, "C"}}}},
    {"<dwoma><trzema><czterema>"_e, {}, {{{kAlways, "E"}}}},
    {"<dwiema>"_e, {}, {{{genders({3, 5}), "E"}}}},
    {"<trzy><cztery>"_e, {}, {{{genders({1, 2, 3, 4, 5}), "AD"}}}},
    {"<pięć><sto>"_e, {65}, {{{genders({1, 2, 3, 4, 5}), "AD"}}}},
    {"<pięciu><stu>"_e, {66}, {{{genders({0, 6}), "ABCDF"}, {kAlways, "BCF"}}}},
    {"<pięcioma>"_e, {67}, {{{kAlways, "E"}}}},
    {{}, {81, 150, 171}, {{{genders({0, 2}), "17"}, {genders({1}), "147"}, {kPanieNoun, "7"}}}},
    {{}, {91, 151, 181}, {{{genders({0, 6}), "A"}}}},
    {{}, {92, 161}, {{{genders({0, 2, 6}), "17A"}, {genders({1}), "147"}, {kPanieNoun, "7"}}}},
    {{}, {82, 152, 162, 172}, {{{genders({3}), "17"}}}},
    {{}, {83, 153, 163, 173}, {{{genders({4}), "147AD"}, {genders({1, 2, 3, 5}), "AD"}}}},
    {{}, {84, 154, 164, 174}, {{{genders({0, 2}), "24"}, {genders({1, 4}), "2"}}}},
    {{}, {85, 155, 165, 175}, {{{genders({3}), "236"}}}},
    {{}, {86, 156, 166, 176}, {{{genders({0, 1, 2, 4}), "3"}}}},
    {{}, {87, 157, 167, 177}, {{{genders({3}), "45"}}}},
    {{}, {88, 158, 168, 178}, {{{genders({0, 1, 2, 4}), "56C"}, {genders({3, 5, 6}), "C"}}}},
    {{}, {89, 159, 169, 179}, {{{genders({0, 6}), "BDF"}, {genders({1, 2, 3, 4, 5}), "BF"}}}},
    {{}, {90, 160, 170, 180}, {{{genders({0, 1, 2, 3, 4, 5, 6}), "E"}}}},
};

// The first row of Rows that lists each category (Rows' size: none), so
// that a form is not held against every row's categories in turn.
template <std::size_t N>
consteval std::array<std::uint8_t, 256> firstRowByCategory(const TCaseRow (&rows)[N]) {
    static_assert(N < 255);
    std::array<std::uint8_t, 256> first{};
    first.fill(static_cast<std::uint8_t>(N));
    for (std::size_t r = N; r-- > 0;) {
        for (int c : rows[r].Categories) {
            if (c > 0 && c < 256) first[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(r);
        }
    }
    return first;
}

// The texts of every row of a table one after the other: a word list that
// holds each row's words (and maybe more, across two rows), so that a form
// it cannot hold is matched by its category without a look at each row.
struct TRowTexts {
    // Room for either table's texts; a table that outgrows it stops the
    // build where rowTexts writes past the end.
    std::array<char, 512> Bytes{};
    std::size_t Size = 0;
    constexpr std::string_view Text() const { return {Bytes.data(), Size}; }
};

template <std::size_t N>
consteval TRowTexts rowTexts(const TCaseRow (&rows)[N]) {
    TRowTexts texts;
    for (const TCaseRow& row : rows) {
        for (const char c : row.Texts.Text()) texts.Bytes.at(texts.Size++) = c;
    }
    return texts;
}

// The first row whose texts hold Text or whose categories hold Category;
// AnyText: the table's rowTexts.
template <std::size_t N>
const TCaseRow* findCaseRow(const TCaseRow (&rows)[N], const std::array<std::uint8_t, 256>& byCategory,
                            const TLiteralWordList& anyText, std::string_view text, int category) {
    const std::size_t byItsCategory =
        category > 0 && category < 256 ? byCategory[static_cast<std::size_t>(category)] : N;
    if (anyText.MayHold(text)) {
        for (std::size_t r = 0; r < byItsCategory; ++r) {
            if (!rows[r].Texts.Text().empty() && IsInWordList(text, rows[r].Texts)) return &rows[r];
        }
    }
    return byItsCategory < N ? &rows[byItsCategory] : nullptr;
}

constexpr std::array<std::uint8_t, 256> kDeterminerRowByCategory = firstRowByCategory(kDeterminerCases);
constexpr std::array<std::uint8_t, 256> kAgreementRowByCategory = firstRowByCategory(kAgreementCases);
constexpr TRowTexts kDeterminerTexts = rowTexts(kDeterminerCases);
constexpr TRowTexts kAgreementTexts = rowTexts(kAgreementCases);
constexpr TLiteralWordList kAnyDeterminerText{kDeterminerTexts.Text()};
constexpr TLiteralWordList kAnyAgreementText{kAgreementTexts.Text()};

std::uint8_t genderBit(int gender) {
    if (gender == 255) return kAnyGender;
    return gender >= 0 && gender <= 6 ? static_cast<std::uint8_t>(1u << gender) : 0;
}

std::uint8_t genderBits(const TByteSet& set) {
    std::uint8_t bits = 0;
    for (int g = 0; g <= 6; ++g) {
        if (set.test(static_cast<std::size_t>(g))) bits |= static_cast<std::uint8_t>(1u << g);
    }
    return bits;
}

}  // namespace

const TLiteralWordList& GroupEndingPronouns() { return kGroupEndingPronouns; }
const TLiteralWordList& AdverbsOutsideGroups() { return kAdverbsOutsideGroup; }

// ---- The stage ----------------------------------------------------------------

void TWypowiedzeniePl::BuildGroups() {
    for (int k = 0; k < Words.Count(); ++k) {
        TWypSlowoPl& w = Words.WordAt(k);
        if (isGroupStarterCategory(w.Category) && !IsInWordList(w.Text, kNotGroupStart)) {
            k = BuildNominalGroup(k);
        } else if (isVerbCategory(w.Category)) {
            k = BuildVerbGroup(k);
        }
    }
}

int TWypowiedzeniePl::BuildNominalGroup(int s) {
    if (!IsWordIndex(s)) return s;
    const int index = Words.AddGroup(s, GroupLevel::Phrase);
    TCustomWypGrupa& g = Words.GetGroup(index);
    // The stage inserts no word and changes no word's text or category: the
    // first word is read once.
    const TWypSlowoPl& start = Words.WordAt(s);
    int head = -1;
    if (isNounCategory(start.Category)) {
        g.IncludeRole(PhraseRole::PD);
        head = s;
    }
    // The hyphen of a compound split apart ("czarno-biały") joins its two
    // attributes as a coordinator does.
    const auto isCoordinator = [&](int j) {
        return TextInList(j, kCoordinators) || (TextInList(j, kHyphen) && HasFlag(j, WordFlag::CompoundPart));
    };
    const auto isAttribute = [&](int j) { return IsWordIndex(j) && isAttributeCategory(wordAt(j).Category); };

    // The cases in which the head agrees with every word of the group so
    // far: each attribute that joins narrows it, so that the next one is
    // compared with the head alone, not with every word before it again.
    // The comparisons are pure while they agree, so this is the set they
    // would give all over again.
    CaseSet agreed;
    bool agreedKnown = false;
    // The group's last word so far; the words join the group once it is
    // known, so that a long group costs one pass over its words.
    int last = s;

    bool done = start.Category == 0 || IsInWordList(start.Text, kGroupEndingPronouns);
    for (int i = s + 1; !done && i < Words.Count();) {
        CaseSet cs(kAllCases);
        const int c = Words.WordAt(i).Category;
        if (isNounCategory(c)) {
            if (head >= 0) {
                // A second noun ends the group at the first one; attributes
                // between them that agree with the second noun are its own.
                done = true;
                if (head < i - 1) cs = GetAgreementCaseSet(i, i - 1);
                if (!cs.empty()) last = head;
            } else {
                for (int j = i - 1; j >= s; --j) {
                    if (isCoordinator(j) || ClassIs(j, WordClass::Adverb) || HasFlag(j, WordFlag::SieAfterParticiple))
                        continue;
                    cs = CommonChars(GetAgreementCaseSet(i, j), cs);
                }
                if (cs.empty()) {
                    done = true;
                } else {
                    head = i;
                    last = i;
                    g.IncludeRole(PhraseRole::PD);
                    ++i;
                }
            }
        } else if (isAttributeCategory(c) || (head >= 0 && isNumeralCategory(c))) {
            // A numeral after its noun ("domy dwa") agrees with it as an
            // attribute does; before the noun it joins as a group starter.
            if (TextInList(i, kGroupEndingPronouns)) {
                done = true;
            } else if (head < 0) {
                // It joins only when a noun follows.
                ++i;
            } else {
                // Once the head is known, only coordinators and adverbs,
                // which are not compared, stand between one attribute that
                // joined and the next.
                if (!agreedKnown) {
                    agreed = cs;
                    for (int j = i - 1; j >= s; --j) {
                        if (j == head || isCoordinator(j) || ClassIs(j, WordClass::Adverb)) continue;
                        agreed = CommonChars(GetAgreementCaseSet(head, j), agreed);
                    }
                    agreedKnown = true;
                }
                cs = CommonChars(GetAgreementCaseSet(head, i), agreed);
                if (!cs.empty()) {
                    agreed = cs;
                    last = i;
                    ++i;
                } else {
                    done = true;
                }
            }
        } else if (isAttribute(i - 1) && isCoordinator(i) && isAttribute(i + 1)) {
            ++i;
        } else if (isAttribute(i - 1) && isCoordinator(i) && ClassIs(i + 1, WordClass::Adverb) &&
                   isAttribute(i + 2)) {
            i += 2;
        } else if (isAttribute(i - 1) && ClassIs(i, WordClass::Adverb) && isAttribute(i + 1)) {
            ++i;
        } else {
            done = true;
        }
    }

    g.SetLastWord(last);

    // "bardzo duży dom": the adverb before the first attribute belongs to it.
    // A word another stage put into a group stays there.
    if (s > 0 && isPreModifiedCategory(start.Category) && ClassIs(s - 1, WordClass::Adverb) &&
        !TextInListExact(s - 1, kAdverbsOutsideGroup) && !InGroup(s - 1)) {
        g.SetFirstWord(s - 1);
    }
    int result = g.LastWord;

    CaseSet cs;
    if (head >= 0) {
        const TWypSlowoPl& h = Words.WordAt(head);
        cs = h.Cases;
        g.Number = h.Number > 0 ? h.Number : 0;
        g.Gender = h.Gender;
        SetGroupHead(head);
    } else if (CategoryIs(s, 210) || CategoryIs(s, 216)) {
        const TWypSlowoPl& first = Words.WordAt(s);
        cs = first.Cases;
        if (beginsWithPluralCase(cs)) g.Number = 2;
        g.Gender = first.Gender;
    }
    if (head >= 0) {
        for (int j = g.FirstWord; j <= g.LastWord; ++j) {
            if (j == head || isCoordinator(j) || ClassIs(j, WordClass::Adverb) || HasFlag(j, WordFlag::SieAfterParticiple))
                continue;
            cs = CommonChars(GetAgreementCaseSet(head, j), cs);
        }
    }

    g.Cases = std::move(cs);
    if (g.Cases.empty() && isQuantityLikeCategory(Words.WordAt(g.LastWord).Category)) {
        const TWypSlowoPl& last = Words.WordAt(g.LastWord);
        g.Cases = GetDeterminerCaseSet(g.LastWord, last.Text, last.Category, 255);
        g.Number = beginsWithPluralCase(g.Cases) ? 2 : 1;
    }
    // "dużo ludzi": the quantity word governs the genitive group after it.
    const int before = g.FirstWord - 1;
    if (IsWordIndex(before) && TextInList(before, kQuantityWords) && !InGroup(before) &&
        IsInWordList(g.Cases, kGenitiveAfterQuantity)) {
        g.SetFirstWord(before);
        g.Cases = "ABD";
        g.Number = 2;
        g.IncludeRole(PhraseRole::SC);
    }
    // A "się" that belongs to a participle or verbal noun of the group.
    const int after = g.LastWord + 1;
    if (HasFlag(after, WordFlag::SieAfterParticiple) && !InGroup(after)) {
        g.SetLastWord(after);
        result = after;
    }
    // "pięciu mężczyzn": a numeral of men in the genitive is the subject.
    if (g.Gender == 0 && g.Cases == "B" && CategoryIs(g.FirstWord, 66)) {
        g.Cases = "ABD";
        g.Number = 2;
        g.IncludeRole(PhraseRole::SC);
    }
    if (beginsWithPluralCase(g.Cases)) g.Number = 2;
    if (g.HasRole(PhraseRole::PD)) g.IncludeRole(PhraseRole::X);
    return result;
}

int TWypowiedzeniePl::BuildVerbGroup(int w) {
    if (!IsWordIndex(w)) return w;
    // A word that already heads a verb group (an impersonal predicative
    // marked before the groups were built) keeps that group: a second one
    // on the same word would leave the first claiming a word it lost.
    TCustomWypGrupa* existing = groupOfLevel(w, GroupLevel::Verb);
    TCustomWypGrupa& g = existing ? *existing : Words.GetGroup(Words.AddGroup(w, GroupLevel::Verb));
    TWypSlowoPl& aux = Words.WordAt(w);
    const auto takeNext = [&](int next) {
        if (next == w + 1 && !InGroup(next)) g.SetLastWord(next);
    };
    if (IsInWordList(aux.Text, kFutureOfByc)) {
        // The verb of a compound future stands in the auxiliary's own
        // clause: "Będę w domu, gdy ojciec pracował" has none.
        int first = -1;
        int last = -1;
        FindConjunctionBoundedSpan(w, first, last);
        int verb = -1;
        for (int i = w + 1; i <= last && verb < 0; ++i) {
            const int c = Words.WordAt(i).Category;
            if (isVerbCategory(c) || isParticiple(c)) verb = i;
        }
        if (verb >= 0) {
            for (const TBedeRec& row : FutureAuxiliaryTable()) {
                if (aux.Text != row.Form) continue;
                TWypSlowoPl& v = Words.WordAt(verb);
                if (InByteSet(v.Category, row.Combines)) {
                    v.RecodeCategories(row.Combines, row.Result);
                    v.SetCategory(row.Result);
                    v.AnalyseFirstMeaning(row.Result);
                    aux.SetCategory(0);
                    aux.IsOutput = false;
                    takeNext(verb);
                }
                break;
            }
        }
    } else if (aux.TextInList("<można><trzeba>"_e) && TextIs(w + 1, "było"_e)) {
        Words.WordAt(w + 1).IsOutput = false;
        takeNext(w + 1);
    }
    return g.LastWord;
}

// ---- Case tables ----------------------------------------------------------------

CaseSet TWypowiedzeniePl::GetDeterminerCaseSet(int /*word*/, std::string_view text, int category, int gender) {
    const TCaseRow* row = findCaseRow(kDeterminerCases, kDeterminerRowByCategory, kAnyDeterminerText, text, category);
    if (!row) return {};
    const std::uint8_t bit = genderBit(gender);
    for (const TCaseAlternative& alt : row->Alternatives) {
        if (alt.Cases.empty()) break;
        if (alt.Genders == kAlways || (alt.Genders & bit) != 0) return CaseSet(alt.Cases);
    }
    return {};
}

CaseSet TWypowiedzeniePl::GetAgreementCaseSet(int noun, int modifier, int mode) {
    if (!IsWordIndex(noun) || !IsWordIndex(modifier)) return {};
    TWypSlowoPl& n = Words.WordAt(noun);
    const TWypSlowoPl& m = Words.WordAt(modifier);
    CaseSet value;
    const TCaseRow* row = findCaseRow(kAgreementCases, kAgreementRowByCategory, kAnyAgreementText, m.Text, m.Category);
    if (row) {
        const std::uint8_t bits = genderBits(n.GenderSet);
        for (const TCaseAlternative& alt : row->Alternatives) {
            if (alt.Cases.empty()) break;
            const bool holds = alt.Genders == kAlways ? true
                               : alt.Genders == kPanieNoun ? n.TextIs("panie"_e, true)
                                                           : (alt.Genders & bits) != 0;
            if (holds) {
                value = alt.Cases;
                break;
            }
        }
    }
    CaseSet result = CommonChars(value, n.Cases);
    // "Państwo" is a neuter singular ("the state") or a masculine personal
    // plural ("ladies and gentlemen"); try the first, then the second.
    if (result.empty() && n.Text == "państwo"_e && n.CapitalFlag) {
        if (mode == 1) {
            n.Cases = "147";
            n.Gender = 4;
            return GetAgreementCaseSet(noun, modifier, 2);
        }
        n.Cases = "A";
        n.Gender = 0;
    }
    return result;
}
