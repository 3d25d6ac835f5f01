#pragma once

// The foundation's system layer and its one include for callers: character
// sets, code pages and engine literals come with it.

#include <cstdint>

#include "untCharSets.h"
#include "untCodePage.h"
#include "untEngineText.h"
#include "untStaleApp.h"

// Whether the platform is of the NT family.  This platform behaves as NT
// does: interface texts use the code page of the interface language.
extern bool IsWindowsNT;

// The code-page kind (a Lang value) of the process's locale, recorded at
// start-up.
extern std::uint8_t LocaleLang;

// Lang of a locale identifier: Spanish 5, German 3, French 2, Italian 4,
// Russian 6, anything else 0.
std::uint8_t LangOfLocaleId(int localeId);

// Lang of the process's locale, read from LC_ALL, LC_MESSAGES or LANG.
std::uint8_t LangOfThreadLocale();

// Start-up of the foundation, single-threaded, before anything that uses it:
// platform facts, character sets, then the product identity (the program
// chooses the mode afterwards).
void InitFoundation();
