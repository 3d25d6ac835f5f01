#pragma once

// Polish adjective declension and comparison: the 31-cell paradigm of an
// adjective, adjectival pronoun or participle, its comparative and
// superlative, and the adverb formed from it with its degrees.  A second,
// table-free routine fills a flat array of 48 forms for the numerals.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "untGenOdmianaPl.h"

class TOdmianaPolskiPrzymiotnik final : public TBaseModulOdmiany {
public:
    enum Cell : int {
        mnom = 1, mgen, mdat, mzacc, mnzacc, mins, mloc, mvoc,  // masculine; z personal and animate, nz inanimate
        fnom, fgen, fdat, facc, fins, floc, fvoc,               // feminine
        nnom, ngen, ndat, nacc, nins, nloc, nvoc,               // neuter
        pznom, pnznom, pgen, pdat, pzacc, pnzacc, pins, ploc,   // plural; z masculine personal
        adv,                                                    // the adverb
    };
    static constexpr int kCellCount = adv;

    TOdmianaPolskiPrzymiotnik(TBaseOdmiana* owner, std::uint8_t variant);

    // One form: Case 1..7 (nominative..vocative), Number 1..2, Gender 0..4
    // (5 read as 1 and 6 as 0, other values as 1), Degree 0 positive, 1
    // comparative, 2 superlative.  With WantAdverb the adverb in that
    // degree, empty when the adjective has no adverb.  The lemma itself for
    // an empty lemma; an empty string for a cell the rules leave empty.
    std::string GetAdjectiveForm(std::string_view lemma, std::string_view code, int caseNo, int number,
                                 int gender, int degree, bool wantAdverb);

    // The gender a feminine lemma forces on every request; -1 none.
    int GenderOverride = -1;
    // A gender given by an owning module; no module gives one.
    int OwnerGender = -1;

protected:
    void InitCells() override;
    void InitSyncretisms() override;
    bool GenerateParadigm() override;
    void AfterGenerate() override;
    void SaveModuleState(TModuleState& state) const override {
        state.Input = OwnerGender;
        state.Number = GenderOverride;
    }
    void RestoreModuleState(const TModuleState& state) override { GenderOverride = state.Number; }
};

// The lemma a degree is declined from: the lemma itself for Degree 0, the
// listed or synthetic comparative ("dobry" -> "lepszy", "najlepszy"), else
// the lemma after "bardziej " / "najbardziej ".  Only the codes "7" (an
// adjective) and "70" / "8" (an adverb) have comparatives of their own.
std::string MakeDegreeLemma(std::string_view lemma, std::string_view code, int degree);

// The 48 forms GenerateAdjectiveForms fills: 0..6 the seven cases of the
// masculine personal singular, 7..13 masculine inanimate, 14..20 masculine
// animate, 21..27 feminine, 28..34 neuter, 35..40 the six plural cases
// (nominative to locative) of masculine personal nouns, 41..46 those of all
// others, 47 the adverb.  Overwritten by every call, so not re-entrant.
inline constexpr int kAdjectiveFormCount = 48;
extern std::array<std::string, kAdjectiveFormCount> AdjectiveForms;

// Declines Lemma into AdjectiveForms: 0 done, 1 empty lemma, 2 empty code
// (nothing generated in either case).  A lemma of several words inflects
// its last word.
int GenerateAdjectiveForms(std::string_view lemma, std::string_view code);
