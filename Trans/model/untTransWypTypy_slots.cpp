// Base bodies of the virtual operations whose real work is the generation
// of a word's output text.
//
// Limitation: until that unit exists, a word generates no text.  The body
// below gives an empty text so that words, lists and the token analysis can
// be used and tested; the output unit takes it over.

#include "untTransWypSlowa.h"
#include "untTransWypSlowo.h"

void TCustomWypSlowa::GetWordText(int /*word*/, int /*candidate*/, std::string& text) {
    text.clear();
}
