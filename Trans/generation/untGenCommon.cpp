/*
 * Tests a text's ending against the shared list of Polish vowels.
 */
#include "untGenCommon.h"

#include "untWordLists.h"

bool EndsWithPolishVowel(std::string_view s) { return EndsWithAny(s, kPolishVowelItems, false); }
