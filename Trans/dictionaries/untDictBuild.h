#pragma once

// Dictionary files are kept as readable UTF-8 sources and built into their
// stored form: engine bytes, sorted by the dictionary's own collation on the
// key each line has for that dictionary, every line scrambled.  The build
// runs this through the dictbuild tool; tests run it in memory.
//
// Readable source: one dictionary line per text line (LF or CR LF).  Lines
// that are empty or hold only blanks are left out.  Every character must
// have an engine byte; the bytes 0..31, which some formats use as
// separators, are written as the control pictures U+2400..U+241F ("␔" for
// byte 0x14), since a raw control character in a text file is invisible.
// The few high bytes that no code page gives a character (0x81, 0x8D, ...)
// are written as the C1 controls of the same value.
//
// Limitation: some engine bytes stand for a Polish and a Spanish character
// at once (0xF1 is ń and ñ, 0xBF is ż and ¿).  Turning a stored line back
// into readable text picks one of them by the neighbouring bytes (ñ before a
// vowel, ¿ opening a question), which can pick the wrong one; the engine
// bytes, and so the stored file rebuilt from that text, are the same either
// way.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "untTransSlownikiTypy.h"

// A dictionary object that cuts the keys of the file StoredName (by its
// extension: ".sg", ".so", ".skt", ...) as the program will, with the given
// scramble kind and source language.  nullptr for an extension that names
// no dictionary file.  The main format (".sg", ".su", ".sp") strips the key
// characters of the current Mode, as the program does: build a file with
// the mode of its direction set (3 for a Spanish source, 4 for a Polish one).
std::unique_ptr<TTransSlownik> DictionaryForFile(std::string_view StoredName, int ScrambleKind,
                                                 std::uint8_t SourceLang);

// What a stored file's name says of it: the scramble kind its extension
// takes (".sg" 1, ".so" 2, ".su" 3, every other dictionary extension 4) and
// the language of its keys by its first three letters ("esp" Spanish, "pol"
// Polish; none for another name).  nullopt for an extension that names no
// dictionary file.
struct TStoredFileName {
    int ScrambleKind = 0;
    std::optional<std::uint8_t> SourceLang;
};
std::optional<TStoredFileName> StoredFileNameTraits(std::string_view StoredName);

struct TDictBuildError {
    int Line = 0;  // 1-based line of the source, 0 when not about one line
    std::string Message;
};

// Readable UTF-8 text -> engine lines, with the source line of each in
// LineNumbers when given.  False, with the first error, when a line holds a
// character without an engine byte, a raw control character or broken
// UTF-8; Lines is then left as it was.
bool ReadableToEngineLines(std::string_view Text, std::vector<std::string>& Lines,
                           TDictBuildError& Error, std::vector<int>* LineNumbers = nullptr);

// One engine line -> readable UTF-8 (see the limitation above).
std::string EngineLineToReadable(std::string_view Line);

// Engine lines -> the stored lines of Dictionary: each line scrambled with
// the dictionary's scramble kind, all of them in the order of the keys that
// Dictionary cuts from them, compared with its collation.  The sort is
// stable, so lines with equal keys keep their source order.  Dictionary is
// only borrowed: its bound line list is the same afterwards.
TLineList BuildStoredLines(const std::vector<std::string>& EngineLines, TTransSlownik& Dictionary);

// Stored lines -> engine lines, in stored order.
std::vector<std::string> UnscrambleStoredLines(const TLineList& StoredLines,
                                               const TTransSlownik& Dictionary);

// The stored file's text from stored lines (one per LF-ended line), and the
// stored lines of a stored file's text (CR before LF dropped, empty lines
// left out).
std::string StoredFileText(const TLineList& StoredLines);
TLineList StoredFileLines(std::string_view FileText);

// The whole road of the builder, on file texts: a readable source -> the
// stored file's text for StoredName (whose extension picks the format).
// False with the first error, StoredText untouched, when a line cannot be
// read, when ScrambleKind or SourceLang is not the one the name gives
// (StoredFileNameTraits), or when a main-format line (".sg", ".su", ".sp")
// has no '_' or a word-form line no '\' after a key that is not empty.
// Warnings, when given, get a line for every key equal to an earlier one in
// a file whose search finds only the first of them.  Needs the scrambler.
bool EncodeSourceText(std::string_view SourceText, std::string_view StoredName, int ScrambleKind,
                      std::uint8_t SourceLang, std::string& StoredText, TDictBuildError& Error,
                      std::vector<TDictBuildError>* Warnings = nullptr);
// The readable sources of one stored file as one source, the first (the
// hand-written core) before the others.  Of main-format sources a line
// whose headword (the text before its first '_') an earlier source already
// has is left out, so that the earlier entry wins; of the other formats
// every line is kept but one that an earlier source holds word for word.
std::string MergeSourceTexts(const std::vector<std::string>& Texts, bool MainFormat);

// A stored file's text -> readable UTF-8 lines, in stored order.
std::string DecodeStoredText(std::string_view StoredText, int ScrambleKind);

// Writes Text to Path through a temporary file that replaces Path only once
// it is complete, so a failure never leaves a half-written file.
bool WriteFileAtomically(const std::string& Path, std::string_view Text, std::string& Error);
bool ReadWholeFile(const std::string& Path, std::string& Text, std::string& Error);
