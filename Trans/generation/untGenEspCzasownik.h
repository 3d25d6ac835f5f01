#pragma once

// Spanish verb conjugation for the Polish-to-Spanish direction: from an
// infinitive (possibly reflexive, "lavarse") a table of all forms is built,
// then one form is chosen for a tense code and person, with the reflexive
// pronoun in front of finite forms or behind imperatives, gerunds and
// infinitives.

#include <array>
#include <string>
#include <string_view>

// The verb-form codes of a request (the VerbTense argument).  Any other
// value gives the lemma.
namespace SpanishVerbForm {
enum : int {
    Present = 1,
    Imperfect = 2,
    Preterite = 3,
    Future = 4,
    Conditional = 5,
    PresentSubjunctive = 6,
    RaSubjunctive = 7,  // imperfect subjunctive in -ra
    SeSubjunctive = 8,  // imperfect subjunctive in -se
    FutureSubjunctive = 9,
    Imperative = 10,
    Perfect = 11,              // "he" ... + participle
    PerfectSubjunctive = 16,   // "haya" ... + participle
    Gerund = 25,
    PerfectGerund = 26,        // "habiendo" + participle
    Participle = 28,
    Infinitive = 30,
    SubjunctiveImperative = 36,  // imperative taken from the present subjunctive
};
}  // namespace SpanishVerbForm

// The slots of the verb table.  Persons 1 and 3 share one slot where Spanish
// gives them one form (i13 = imperfect "hablaba").
namespace SpanishVerbSlot {
enum : int {
    inf,                                  // the infinitive, with "se" when reflexive
    pr1, pr2, pr3, pr4, pr5, pr6,         // present indicative
    i13, i2, i4, i5, i6,                  // imperfect
    ps1, ps2, ps3, ps4, ps5, ps6,         // preterite
    f1, f2, f3, f4, f5, f6,               // future
    c13, c2, c4, c5, c6,                  // conditional
    spr13, spr2, spr3, spr4, spr5, spr6,  // present subjunctive (spr3 only for placer)
    si13, si2, si4, si5, si6,             // imperfect subjunctive in -ra
    sib13, sib2, sib4, sib5, sib6,        // imperfect subjunctive in -se
    sf13, sf2, sf4, sf5, sf6,             // future subjunctive
    iv2, iv5,                             // imperative of tú and vosotros
    ger,                                  // gerund
    pp1, pp2, pp3, pp4,                   // participle: m sg, f sg, m pl, f pl
    ppdod1, ppdod2, ppdod3, ppdod4,       // short adjectival participle (never chosen)
    Count
};
}  // namespace SpanishVerbSlot

inline constexpr int SpanishVerbVariantCount = 4;

// All forms of one verb.  Only variant 1 is ever chosen; the other variants
// are alternatives from which further slots are derived.
struct SpanishVerbTable {
    std::array<std::array<std::string, SpanishVerbVariantCount>, SpanishVerbSlot::Count> forms;
    std::string pronoun;  // "se" for a reflexive infinitive, else empty
    std::string prefix;   // the fixed words in front of a multi-word lemma

    // Variant 1..4 of a slot; empty outside the table.
    const std::string& form(int slot, int variant = 1) const;
    // Empties every field in place: a kept table is built over again and
    // again, and its strings keep their storage.
    void clear() {
        for (auto& slot : forms)
            for (auto& text : slot) text.clear();
        pronoun.clear();
        prefix.clear();
    }
};

// The form of Lemma for a tense code and person; the lemma when Lemma is no
// Spanish infinitive, when the code is empty or when the chosen slot is empty.
std::string GetSpanishVerbForm(std::string_view lemma, std::string_view code, int verbTense,
                               int verbPerson, int verbNumber, int verbGender, bool negated);

// Word is a Spanish infinitive, reflexive ("lavarse") or not, by its ending.
bool IsSpanishInfinitive(std::string_view word);

// Fills Table with every form of Lemma.  0 on success; nonzero when the
// lemma or the code is empty or the infinitive does not end with "ar", "er",
// "ir" or "ír" (the table is then left empty).
int BuildSpanishVerbTable(std::string_view lemma, std::string_view code, SpanishVerbTable& table);

// The table BuildSpanishVerbTable builds for Lemma with a code that is not
// empty, kept per thread from an earlier call when there was one; nullptr
// when the lemma gives none.  Valid until the next call on the thread.
const SpanishVerbTable* CachedSpanishVerbTable(std::string_view lemma);
inline constexpr std::size_t kSpanishVerbTableCacheSize = 512;

// One form of a built table; the lemma when the chosen slot is empty or the
// tense code is unknown.
std::string SelectSpanishVerbForm(const SpanishVerbTable& table, std::string_view lemma,
                                  int verbTense, int verbPerson, int verbNumber, int verbGender,
                                  bool negated);

// The infinitive with its stem vowel changed for a stem-change class of
// SpanishVerbClass ("contar", 1 -> "cuentar"); PastMode chooses the
// preterite and gerund change of classes 2 and 4 ("dormir" -> "durmir").
std::string ApplySpanishStemChange(std::string_view infinitive, int stemClass, bool pastMode = false);

// Word with the last Old before its infinitive ending (or before a final Old,
// or anywhere when neither applies) replaced by New; unchanged without one.
std::string ReplaceLastVowelGroup(std::string_view word, std::string_view oldText,
                                  std::string_view newText);

// The written accent a form needs once a pronoun is attached behind it
// ("lava" -> "láva" for "lávate"); a form that already has an accent, or
// does not end with a vowel, "n" or "s", is returned unchanged.
std::string AccentForEnclitic(std::string_view form);

// The reflexive pronoun of a person for a table's verb ("me" for person 1
// of "lavarse"; empty for a verb that is not reflexive), alone and with a
// blank behind it.
struct SpanishReflexivePronoun {
    std::string pronoun;
    std::string withBlank;
};
SpanishReflexivePronoun SpanishReflexivePronounPrefix(const SpanishVerbTable& table, int person);
