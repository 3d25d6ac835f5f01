#pragma once

// Polish noun declension: the 13-cell paradigm of a noun, built from its
// lemma (the nominative singular, or the nominative plural of a noun without
// singular) and its grammar code, by ordered suffix rules, word lists of
// exceptions and the digits of the code.

#include <cstdint>
#include <string>
#include <string_view>

#include "untGenOdmianaPl.h"

// One form of an irregular paradigm: the cell, its form and, where the word
// has one, a second form (empty otherwise).
struct TOdmianaRec {
    int CellId;
    std::string_view Form;
    std::string_view VariantForm;
};

class TOdmianaPolskiRzeczownik final : public TBaseModulOdmiany {
public:
    enum Cell : int {
        nom = 1, gen, dat, acc, ins, loc, voc,  // singular
        pnom, pgen, pdat, pacc, pins, ploc,     // plural; the plural vocative is pnom
    };
    static constexpr int kCellCount = ploc;

    TOdmianaPolskiRzeczownik(TBaseOdmiana* owner, std::uint8_t variant);

    // One case form (Case 1..7 nominative..vocative, Number 1 singular or 2
    // plural; other values read as 1).  A noun without plural answers in the
    // singular and one without singular in the plural.  The lemma itself
    // when the code names no paradigm; an empty string for a cell the rules
    // leave empty.
    std::string GetNounForm(std::string_view lemma, std::string_view code, int caseNo, int number);

protected:
    void InitCells() override;
    void InitSyncretisms() override;
    bool GenerateParadigm() override;
    void AfterGenerate() override;
};
