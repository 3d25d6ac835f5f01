/*
 * Turns a Polish dictionary entry, a lemma with an optional grammar code after " *", into one
 * requested form. GeneratePolishForm looks first among the answers its thread has kept; on a miss
 * polishForm splits the entry, brings the features into range and lets the code pick the noun,
 * verb, adjective, pronoun or numeral generator. The first three are reached through
 * PolishInflection, the other two are plain functions. When no generator gives a new form, the
 * lemma is the answer, without its homonym number.
 */
#include "untGenTlumaczPl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "untEngineText.h"
#include "untGenCommon.h"
#include "untGenOdmianaPl.h"
#include "untGenPLLiczebnik.h"
#include "untGenPLZaimek.h"
#include "untGenPlCzasownikN.h"
#include "untGenPlPrzymiotnikN.h"
#include "untGenPlRzeczownikN.h"
#include "untWordLists.h"

namespace {

// No form stands in two rows of the table below, so the order of the rows does not matter.
struct ObliqueForms {
    std::string_view forms;
    std::string_view nominative;
};

constexpr std::array<ObliqueForms, 8> kObliqueForms = {{
    {"<mnie><mi><mną>"_e, "ja"},
    {"<ciebie><tobie><cię><tobą>"_e, "ty"},
    {"<jego><jemu><nim>", "on"},
    {"<jej><ją><nią><niej>"_e, "ona"},
    {"<tego><temu><tym>", "to"},
    {"<nas><nam><nami>", "my"},
    {"<was><wam><wami>", "wy"},
    {"<ich><im><nimi><nich>", "oni"},
}};

// Holds the same forms as kObliqueForms and must change with it: a form only here would pass
// through ObliqueToNominative unchanged, one only there would never be looked up by polishForm.
constexpr std::string_view kObliquePronouns =
    "<mnie><mi><mną><ciebie><tobie><cię><tobą><jego><jemu><nim><jej><ją><nią><niej><tego><temu><tym><nas><nam><nami><was><wam><wami><ich><im><nimi><nich>"_e;

// Adjectival pronouns and "jeden" that dictionaries give the pronoun or
// numeral code; they decline as adjectives.
constexpr std::string_view kAdjectivalPronouns = "<który><wszystek><ten><tamten><jeden>"_e;

// The bytes the dictionary leaves behind a grammar code.
CharSet codeEndMarks() {
    CharSet set;
    set.set(0x86);
    set.set(0x87);
    return set;
}

std::string trimmed(std::string_view s) { return TextBeforeSet(s, CharSet()); }

bool isVerbCode(char first) {
    constexpr std::string_view verbFirst = "!$*/56@";
    // The cast matters where char is signed: the byte would compare as a negative number and never
    // equal 0xF8.
    return verbFirst.find(first) != std::string_view::npos || static_cast<unsigned char>(first) == 0xF8;
}

// The lemma without a homonym number ("zamek2" -> "zamek").  Digits that are
// not a homonym number (a number, "Boeing 747") stay.
std::string withoutHomonymDigits(const std::string& lemma) {
    const std::string stripped = StripTrailingDigits(lemma);
    // "Boeing 747" keeps its number because a space, not a letter, precedes the digits; "747"
    // because nothing would be left.
    return !stripped.empty() && IsLetterChar(stripped.back()) ? stripped : lemma;
}

// A longer number counts by its leading digit, so 23 gives 2. Only a plain 9 passes as 9: 95 is
// cut to 9 and then, like 0, 7 or a negative, becomes 3.
int clampedPerson(int person) {
    if (person == 9) return 9;
    while (person >= 10) person /= 10;
    return person >= 1 && person <= 6 ? person : 3;
}

// The form itself, built afresh.
void polishForm(std::string_view entry, int caseNo, int number, int gender, int verbGender, int verbNumber,
                int verbForm, int person, int degree, bool afterPreposition, bool wantAdverb, bool normalisePronoun,
                std::string& result) {
    result.clear();
    std::string lemma;
    std::string code;
    // An entry without this mark has no code, skips all generation and yields its lemma.
    const auto star = entry.find(" *");
    if (star == std::string_view::npos) {
        lemma = trimmed(entry);
    } else {
        lemma = trimmed(entry.substr(0, star));
        code = TextBeforeSet(entry.substr(star + 2), codeEndMarks());
    }

    if (!code.empty()) {
        // Two rules read the case and the degree as the caller gave them.
        const int askedCase = caseNo;
        // The copies differ from the adjusted values when the caller is out of range: case 8 is
        // generated as 1 but still passes the askedCase >= 2 tests.
        const int askedDegree = degree;
        if (caseNo < 1 || caseNo > 7) caseNo = 1;
        number = number == 2 ? 2 : 1;
        if (gender < 0 || gender > 4) gender = 1;
        if (verbGender < 0 || verbGender > 4) verbGender = 1;
        verbNumber = verbNumber == 2 ? 2 : 1;
        person = clampedPerson(person);
        if (degree < 0 || degree > 2) degree = 0;

        // Before start-up (or after shutdown) the paradigm modules do not
        // exist: their codes generate nothing.
        TOdmianaPolski* const owner = PolishInflection;
        // Captures by reference after the adjustments above, so the generator sees only values in
        // range.
        const auto adjective = [&](std::string_view word, std::string_view adjectiveCode) {
            return owner == nullptr ? std::string()
                                    : owner->AdjectiveModule->GetAdjectiveForm(word, adjectiveCode, caseNo, number,
                                                                               gender, degree, wantAdverb);
        };
        const char first = code.front();
        if (first >= '0' && first <= '4') {
            if (owner != nullptr) result = owner->NounModule->GetNounForm(lemma, code, caseNo, number);
        } else if (isVerbCode(first)) {
            if (owner != nullptr)
                result = owner->VerbModule->GetVerbForm(lemma, code, gender, verbGender, number, verbNumber,
                                                        verbForm, person, caseNo);
        } else if (code == "96" && IsInWordList(lemma, "<ta>")) {
            // Must come before the next branch, which would take the same code and decline "ta"
            // itself.
            result = adjective("ten", "96");
        } else if (code == "7" || code == "96" || code == "78" || code == "777") {
            result = adjective(lemma, code);
        } else if ((code == "90" || code == "95") && IsInWordList(lemma, kAdjectivalPronouns)) {
            // Stands ahead of the plain "90" and "95" branches, which would otherwise send these
            // words to the pronoun or numeral generator.
            result = adjective(lemma, "96");
        } else if (code == "90" && lemma == "jej" && askedCase >= 2) {
            // Applies even with normalisePronoun off; in the nominative "jej" is passed on as it
            // stands.
            result = GetPronounForm("ona", code, caseNo, afterPreposition);
        } else if (normalisePronoun && askedCase >= 2 && code == "90" && IsInWordList(lemma, kObliquePronouns)) {
            // "mnie" asked for in case 3 is declined as "ja" in case 3.
            result = GetPronounForm(ObliqueToNominative(lemma), "90", caseNo, afterPreposition);
        } else if (code == "90") {
            result = GetPronounForm(lemma, code, caseNo, afterPreposition);
        } else if (code == "95") {
            result = GetNumeralForm(lemma, code, caseNo, number, gender);
        } else if ((code == "70" || code == "8") && askedDegree > 0) {
            // Without a degree above 0 these codes generate nothing and the lemma comes back.
            result = adjective(lemma, "8");
        }
        result = trimmed(result);
    }
    // A generator that gives the lemma back has generated nothing either.
    if (result.empty() || result == lemma) result = withoutHomonymDigits(lemma);
}

}  // namespace

std::string ObliqueToNominative(std::string_view form) {
    for (const auto& row : kObliqueForms)
        if (IsInWordList(form, row.forms)) return std::string(row.nominative);
    // A word outside the table is returned as given.
    return std::string(form);
}

void GeneratePolishForm(std::string_view entry, int caseNo, int number, int gender, int verbGender,
                        int verbNumber, int verbForm, int person, int degree, bool afterPreposition,
                        bool wantAdverb, bool normalisePronoun, std::string& result) {
    // A text asks for the same forms of the same words again and again, and
    // a form depends on nothing but the request and whether the paradigm
    // modules exist.  Each thread keeps the last answers, in the set its
    // request hashes to.
    struct Kept {
        bool filled = false;
        std::uint64_t LastUse = 0;
        std::string entry;
        std::array<int, 12> request{};
        std::string form;
    };
    thread_local std::vector<Kept> kept;
    thread_local std::uint64_t useClock = 0;
    // Happens once per thread, on its first call; the size never changes afterwards.
    if (kept.empty()) kept.resize(kKeptPolishFormCount);
    // Holds every argument besides the entry, as given and before any adjustment; a new parameter
    // that affects the form must be added here. The last element keeps a lemma returned before the
    // modules existed from being served once they do.
    const std::array<int, 12> request = {caseNo, number, gender, verbGender, verbNumber, verbForm, person, degree,
                                         afterPreposition ? 1 : 0, wantAdverb ? 1 : 0, normalisePronoun ? 1 : 0,
                                         PolishInflection != nullptr ? 1 : 0};
    // The hash only chooses where to look. The full comparison below decides, so two requests with
    // equal hashes cannot get each other's form.
    std::size_t hash = std::hash<std::string_view>{}(entry);
    for (const int feature : request) hash = hash * 31 + static_cast<std::size_t>(feature);
    bool found = false;
    Kept& slot = KeptPlace(
        std::span(kept), hash, useClock,
        [&](const Kept& k) { return k.filled && k.request == request && k.entry == entry; }, found);
    if (found) {
        result = slot.form;
        return;
    }
    // Cleared before the slot is overwritten, so that an exception on the way leaves a slot that
    // matches no request instead of a new key with an old form.
    slot.filled = false;
    slot.entry = entry;
    slot.request = request;
    // Reads the slot's own copy because polishForm clears result first, which would spoil an entry
    // that views the text of result.
    polishForm(slot.entry, caseNo, number, gender, verbGender, verbNumber, verbForm, person, degree,
               afterPreposition, wantAdverb, normalisePronoun, result);
    slot.form = result;
    slot.filled = true;
}
