#pragma once

// Small pieces the Polish generators share.

#include <string_view>

#include "untEngineText.h"

// The Polish vowels, as an item list for ending tests.
inline constexpr std::string_view kPolishVowelItems = "a,e,i,o,u,y,ą,ę,ó"_e;

// Whether S ends with a Polish vowel of either case.
bool EndsWithPolishVowel(std::string_view s);
