// Base bodies of the virtual operations whose real work is the dictionary
// look-up of a word and the generation of its output text.
//
// Limitation: until those units exist, a word finds no meaning, chooses no
// sense, builds no candidates and generates no text.  Each body below gives
// the answer of "nothing found" so that words, lists and the token analysis
// can be used and tested; the look-up and output units take these bodies
// over.

#include "untTransWypSlowa.h"
#include "untTransWypSlowo.h"

bool TCustomWypSlowo::LookUpInDictionaries(std::string_view /*text*/, bool /*relaxed*/,
                                           bool /*noFollowUp*/) {
    return Meanings.Count() > 0;
}

int TCustomWypSlowo::FindSense(int /*row*/, bool /*fallback*/, bool /*anyClass*/) { return -1; }

bool TCustomWypSlowo::SelectTranslations(int /*row*/, int /*sense*/, bool /*several*/,
                                         bool /*addRest*/) {
    SelectedTranslations.clear();
    return false;
}

void TCustomWypSlowo::ExpandMeanings() {}

void TCustomWypSlowo::BuildTranslations() {}
