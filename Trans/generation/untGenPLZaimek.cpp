/*
 * Inflects noun-like pronouns by table lookup rather than by rules. GeneratePronounForms empties
 * the shared PronounForms, trims the lemma, takes off a closing particle, copies the row of the
 * remaining word and puts the particle back on the copied forms. GetPronounForm runs that on every
 * call and then reads one slot of one case, falling back to the plain form where there is no
 * special form after a preposition. A word in neither table survives in the nominative only.
 */
#include "untGenPLZaimek.h"

#include <cstddef>

#include "untCharSets.h"
#include "untEngineText.h"
#include "untGenCommon.h"
#include "untWordLists.h"

std::array<std::array<std::string, 3>, 7> PronounForms;

namespace {

constexpr std::size_t kCaseCount = 7;

// A personal pronoun: per case the plain form, the long or clitic form and
// the form after a preposition; empty where the pronoun has none.
struct PersonalPronoun {
    std::string_view word;
    // The last case, the vocative, is empty in all ten rows, so asking for it gives an empty
    // result.
    std::array<std::array<std::string_view, 3>, kCaseCount> forms;
};

// These lists decide whether the table is searched at all. A word listed here without a row of its
// own would leave PronounForms empty, and a row not listed would never be reached.
constexpr std::string_view kPersonalPronouns = "<ja><ty><my><wy><się>"_e;
constexpr std::string_view kThirdPersonPronouns = "<on><ona><ono><oni><one>"_e;

// An empty third slot means that the plain form also serves after a preposition: the accusative of
// "ja" stays "mnie", while that of "on" changes from "go" to "niego".
constexpr std::array<PersonalPronoun, 10> kPersonalTable = {{
    {"ja"_e, {{{"ja"_e, "ja"_e, "ja"_e},
               {"mnie"_e, "mnie"_e, "mnie"_e},
               {"mi"_e, "mnie"_e, "mnie"_e},
               {"mnie"_e, "mię"_e, ""_e},
               {"mną"_e, "mną"_e, "mną"_e},
               {"mnie"_e, "mnie"_e, "mnie"_e},
               {""_e, ""_e, ""_e}}}},
    {"ty"_e, {{{"ty"_e, "ty"_e, "ty"_e},
               {"ciebie"_e, "ciebie"_e, "ciebie"_e},
               {"tobie"_e, "ci"_e, ""_e},
               {"ciebie"_e, "cię"_e, ""_e},
               {"tobą"_e, "tobą"_e, "tobą"_e},
               {"tobie"_e, "tobie"_e, "tobie"_e},
               {""_e, ""_e, ""_e}}}},
    {"my"_e, {{{"my"_e, "my"_e, "my"_e},
               {"nas"_e, "nas"_e, "nas"_e},
               {"nam"_e, "nam"_e, "nam"_e},
               {"nas"_e, "nas"_e, "nas"_e},
               {"nami"_e, "nami"_e, "nami"_e},
               {"nas"_e, "nas"_e, "nas"_e},
               {""_e, ""_e, ""_e}}}},
    {"wy"_e, {{{"wy"_e, "wy"_e, "wy"_e},
               {"was"_e, "was"_e, "was"_e},
               {"wam"_e, "wam"_e, "wam"_e},
               {"was"_e, "was"_e, "was"_e},
               {"wami"_e, "wami"_e, "wami"_e},
               {"was"_e, "was"_e, "was"_e},
               {""_e, ""_e, ""_e}}}},
    {"się"_e, {{{""_e, ""_e, ""_e},
                {"siebie"_e, "siebie"_e, "siebie"_e},
                {"sobie"_e, "sobie"_e, "sobie"_e},
                {"się"_e, ""_e, "siebie"_e},
                {"sobą"_e, "sobą"_e, "sobą"_e},
                {"sobie"_e, "sobie"_e, "sobie"_e},
                {""_e, ""_e, ""_e}}}},
    {"on"_e, {{{"on"_e, ""_e, "on"_e},
               {"go"_e, "jego"_e, "niego"_e},
               {"mu"_e, "jemu"_e, "niemu"_e},
               {"go"_e, "jego"_e, "niego"_e},
               {"nim"_e, ""_e, "nim"_e},
               {"nim"_e, ""_e, "nim"_e},
               {""_e, ""_e, ""_e}}}},
    {"ona"_e, {{{"ona"_e, ""_e, "ona"_e},
                {"jej"_e, ""_e, "niej"_e},
                {"jej"_e, ""_e, "niej"_e},
                {"ją"_e, ""_e, "nią"_e},
                {"nią"_e, ""_e, "nią"_e},
                {"niej"_e, ""_e, "niej"_e},
                {""_e, ""_e, ""_e}}}},
    {"ono"_e, {{{"ono"_e, ""_e, "ono"_e},
                {"go"_e, "jego"_e, "niego"_e},
                {"mu"_e, "jemu"_e, "niemu"_e},
                {"je"_e, ""_e, "nie"_e},
                {"nim"_e, ""_e, "nim"_e},
                {"nim"_e, ""_e, "nim"_e},
                {""_e, ""_e, ""_e}}}},
    {"oni"_e, {{{"oni"_e, ""_e, "oni"_e},
                {"ich"_e, ""_e, "nich"_e},
                {"im"_e, ""_e, "nim"_e},
                {"ich"_e, ""_e, "nich"_e},
                {"nimi"_e, ""_e, "nimi"_e},
                {"nich"_e, ""_e, "nich"_e},
                {""_e, ""_e, ""_e}}}},
    {"one"_e, {{{"one"_e, ""_e, "one"_e},
                {"ich"_e, ""_e, "nich"_e},
                {"im"_e, ""_e, "nim"_e},
                {"je"_e, ""_e, "nie"_e},
                {"nimi"_e, ""_e, "nimi"_e},
                {"nich"_e, ""_e, "nich"_e},
                {""_e, ""_e, ""_e}}}},
}};

// Interrogative and other pronouns: nominative to locative; the vocative
// repeats the nominative.
struct OtherPronoun {
    std::string_view word;
    std::array<std::string_view, kCaseCount - 1> forms;
};

// Rows are found by comparing the word, so the order here and in kOtherTable need not agree, but
// both must hold the same words.
constexpr std::string_view kOtherPronouns = "<kto><nikt><co><to><nic><któż><cóż><wszystko>"_e;

constexpr std::array<OtherPronoun, 8> kOtherTable = {{
    {"kto"_e,      {"kto"_e, "kogo"_e, "komu"_e, "kogo"_e, "kim"_e, "kim"_e}},
    {"nikt"_e,     {"nikt"_e, "nikogo"_e, "nikomu"_e, "nikogo"_e, "nikim"_e, "nikim"_e}},
    {"co"_e,       {"co"_e, "czego"_e, "czemu"_e, "co"_e, "czym"_e, "czym"_e}},
    {"nic"_e,      {"nic"_e, "niczego"_e, "niczemu"_e, "nic"_e, "niczym"_e, "niczym"_e}},
    {"któż"_e,     {"któż"_e, "kogóż"_e, "komuż"_e, "kogóż"_e, "kimże"_e, "kimże"_e}},
    {"cóż"_e,      {"cóż"_e, "czegóż"_e, "czemuż"_e, "cóż"_e, "czymże"_e, "czymże"_e}},
    {"wszystko"_e, {"wszystko"_e, "wszystkiego"_e, "wszystkiemu"_e, "wszystko"_e, "wszystkim"_e, "wszystkim"_e}},
    {"to"_e,       {"to"_e, "tego"_e, "temu"_e, "to"_e, "tym"_e, "tym"_e}},
}};

// Blanks and control bytes, which trimming removes.
CharSet blanksAndControls() {
    CharSet set;
    // The upper bound is included, so the blank itself (0x20) is trimmed along with tabs and line
    // ends.
    for (std::size_t b = 0; b <= 0x20; ++b) set.set(b);
    return set;
}

// The particle as written after a form: "ż" after a vowel, "że" after a
// consonant ("tegoż", "tymże"); the others unchanged.
std::string particleAfter(std::string_view form, std::string_view particle) {
    // The caller stores "że" as "ż", so the choice is made anew for each form: "tego" gives
    // "tegoż", but "tym" gives "tymże".
    if (particle == "ż"_e && !EndsWithPolishVowel(form)) return std::string("że"_e);
    return std::string(particle);
}

}  // namespace

void GeneratePronounForms(std::string_view lemma, std::string_view /*code*/) {
    // Needed because the branches below do not fill every slot; without it a form of the previous
    // pronoun could be returned.
    for (auto& slots : PronounForms)
        for (auto& form : slots) form.clear();
    static const CharSet kTrimmed = blanksAndControls();
    std::string word = TrimSet(lemma, kTrimmed);

    // "któż" and "cóż" are table words of their own, not "kto", "co" with -ż.
    std::string particle;
    // The particle is recorded before the word is cut, as its ending is gone afterwards:
    // "ktokolwiek" becomes "kto" plus "kolwiek". The last branch takes one byte as the particle,
    // which relies on ś and ż being single bytes in the engine's text.
    if (word != "któż"_e && word != "cóż"_e && EndsWithAny(word, "ś,ż,że,kolwiek"_e, false)) {
        if (EndsWith(word, "kolwiek", false))
            particle = "kolwiek";
        else if (EndsWith(word, "że"_e, false))
            particle = "ż"_e;
        else
            particle = word.substr(word.size() - 1);
        std::string base;
        if (ApplySuffixRules(word, "ś=,że=,ż=,kolwiek="_e, base, false)) word = base;
    }

    if (IsInWordList(word, kOtherPronouns, false, false)) {
        for (const auto& row : kOtherTable) {
            if (row.word != word) continue;
            // Only the plain slot is filled, so a request after a preposition falls back to it:
            // "czym" serves both.
            for (std::size_t c = 0; c + 1 < kCaseCount; ++c) PronounForms[c][PlainPronoun] = row.forms[c];
            PronounForms[kCaseCount - 1][PlainPronoun] = row.forms[0];
        }
    } else if (IsInWordList(word, kPersonalPronouns, false, false) ||
               IsInWordList(word, kThirdPersonPronouns, false, false)) {
        for (const auto& row : kPersonalTable) {
            if (row.word != word) continue;
            for (std::size_t c = 0; c < kCaseCount; ++c)
                for (std::size_t slot = 0; slot < 3; ++slot) PronounForms[c][slot] = row.forms[c][slot];
        }
    } else {
        // The particle, if one was cut off, is added again below. The other six cases stay empty,
        // and GetPronounForm returns them as such.
        PronounForms[0][PlainPronoun] = word;
    }

    if (particle.empty()) return;
    // Empty forms are skipped so that a missing case does not turn into a bare particle. "kogo"
    // becomes "kogoś", "czego" becomes "czegokolwiek".
    for (auto& slots : PronounForms) {
        for (int slot : {PlainPronoun, SecondPronoun}) {
            auto& form = slots[static_cast<std::size_t>(slot)];
            if (!form.empty()) form += particleAfter(form, particle);
        }
    }
}

std::string GetPronounForm(std::string_view lemma, std::string_view code, int caseNo, bool afterPreposition) {
    // Must precede the lookup, since caseNo - 1 indexes a seven-row array without a check.
    if (caseNo < 1 || caseNo > 7) caseNo = 1;
    GeneratePronounForms(lemma, code);
    const auto& slots = PronounForms[static_cast<std::size_t>(caseNo - 1)];
    // "mu" turns into "niemu" here; for the dative of "ty" the slot is empty and "tobie" is
    // returned below.
    if (afterPreposition && !slots[AfterPrepositionPronoun].empty()) return slots[AfterPrepositionPronoun];
    return slots[PlainPronoun];
}
