#pragma once

// Polish verb conjugation: the 84-cell paradigm of a verb, built from its
// infinitive and grammar code, and the one form a request asks for: a
// finite form, a compound future, subjunctive or conditional, an
// imperative, an impersonal construction, a participle declined as an
// adjective, the verbal noun declined as a noun, or a relative phrase with
// "który".

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "untGenOdmianaPl.h"

class TOdmianaPolskiPrzymiotnik;
class TOdmianaPolskiRzeczownik;

// The verb-form codes of a request.  Any other code gives the lemma.
enum PolishVerbForm : int {
    pvfPresent = 1,
    pvfPast = 2,
    pvfFuture = 3,  // perfective verbs: their present
    pvfConditional = 4,
    pvfImperative = 5,
    pvfPresentAdverbialParticiple = 6,
    pvfPassiveParticiple = 7,  // declined
    pvfAnteriorAdverbialParticiple = 8,
    pvfVerbalNoun = 9,  // declined
    pvfSubjunctive = 10,  // with "aby"
    pvfImpersonalPresent = 21,
    pvfImpersonalPast = 22,
    pvfImpersonalFuture = 23,
    pvfImpersonalConditional = 24,
    pvfLemma = 27,
    pvfImperativeThird = 52,
    pvfImperativeSecondPlural = 54,
    pvfImperativeThirdPlural = 55,
    pvfActiveParticiple = 61,  // declined
    pvfRelative = 69,  // "który" + the past form
};

// The third person singular present in up to three variants: variant 1 is
// the form a request reads; the others are alternatives from which further
// cells of the same variant derive.  Digits (those of the verb code from its
// second character) choose between competing forms of a few verbs.  An
// infinitive without a known ending gives three empty forms.
using PresentForms = std::array<std::string, 3>;
PresentForms PresentThirdPersonForms(std::string_view infinitive, std::string_view digits);

class TOdmianaPolskiCzasownik final : public TBaseModulOdmiany {
public:
    enum Cell : int {
        inf = 1,
        p1, p1f, p2, p2f, p3, p3f, p3n, p4, p4f, p5, p5f, p6, p6f,            // present; f and n: "powinien"
        i1m, i1f, i2m, i2f, i3m, i3f, i3n, i4m, i4f, i5m, i5f, i6m, i6f,      // past
        pt1m, pt1f, pt2m, pt2f, pt3m, pt3f, pt3n, pt4m, pt4f, pt5m, pt5f, pt6m, pt6f,  // "aby"
        f1, f1m, f1f, f2, f2m, f2f, f3, f3m, f3f, f3n, f4, f4m, f4f, f5, f5m, f5f, f6, f6m, f6f,  // future
        iv1, iv2, iv3, iv4, iv5, iv6,                                          // imperative
        cn1m, cn1f, cn2m, cn2f, cn3m, cn3f, cn3n, cn4m, cn4f, cn5m, cn5f, cn6m, cn6f,  // conditional
        ppd,        // present adverbial participle
        ppds,       // anterior adverbial participle
        ppa,        // active adjectival participle
        pp,         // passive adjectival participle
        rzeczodsl,  // verbal noun
        noto,       // impersonal past in -no/-to
    };
    static constexpr int kCellCount = noto;

    TOdmianaPolskiCzasownik(TBaseOdmiana* owner, std::uint8_t variant);
    ~TOdmianaPolskiCzasownik() override;

    // The form VerbForm (a PolishVerbForm code) asks for.  Person 1..6, 9
    // impersonal (others read as 3); VerbGender is the subject's gender
    // (0..4), which chooses the masculine, feminine or neuter forms; Gender,
    // Number and Case serve the participles, the verbal noun and "który".
    // The lemma itself for an empty lemma and for codes without a form; an
    // empty string where the paradigm has no such form.
    std::string GetVerbForm(std::string_view lemma, std::string_view code, int gender, int verbGender,
                            int number, int verbNumber, int verbForm, int person, int caseNo);

    std::unique_ptr<TOdmianaPolskiPrzymiotnik> ActiveParticipleModule;   // Variant 2
    std::unique_ptr<TOdmianaPolskiPrzymiotnik> PassiveParticipleModule;  // Variant 3
    std::unique_ptr<TOdmianaPolskiRzeczownik> VerbalNounModule;          // Variant 1

protected:
    void InitCells() override;
    void InitSyncretisms() override;
    bool GenerateParadigm() override;
    void AfterGenerate() override;
    void SaveModuleState(TModuleState& state) const override {
        state.Text = digits_;
        state.Number = static_cast<int>(builtParts_);
    }
    void RestoreModuleState(const TModuleState& state) override {
        digits_ = state.Text;
        builtParts_ = static_cast<unsigned>(state.Number);
    }
    void Restored() override;

private:
    // A request reads one form, so GetVerbForm builds the present first and
    // each further part of the paradigm when a form of it is read; every
    // other caller of Prepare gets the whole paradigm.
    void buildParts(unsigned parts);
    // A form of the table, its part built first.
    const std::string& formOf(int cellId);

    std::string digits_;   // the digits of the code from its second character
    unsigned builtParts_ = 0;  // the parts of the paradigm in the table, as bits
    bool wantWhole_ = true;    // false while GetVerbForm prepares
    int genderClass_ = 1;  // 1 masculine, 2 feminine, 3 neuter; one request only
};
