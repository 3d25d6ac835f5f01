#pragma once

// The line scrambler of the dictionary files.  Each stored line is the text
// of one dictionary line run through a keyed XOR with a check byte, so that a
// data file is not plain text to the eye.  This is obfuscation only: the key
// rows are built into the program and nothing is verified on reading, so it
// protects nothing and must never be relied on to keep data secret.
//
// A scrambled line holds no byte from 0 to 32: reading a file line by line and
// trimming the lines leaves it intact.

#include <string>
#include <string_view>
#include <vector>

// Which key row of the product scrambles a file.
enum ScrambleKind : int {
    skMainDictionary = 1,  // ".sg", both directions
    skFormReferences = 2,  // ".so"
    skUserDictionary = 3,  // ".su"
    skOtherDictionary = 4, // every other dictionary file
};

// Kinds the scrambler accepts; kinds 5 and 6 have rows no dictionary uses.
inline constexpr int kScrambleKindFirst = 1;
inline constexpr int kScrambleKindLast = 6;
// Products the key table has rows for.
inline constexpr int kScrambleAppIdFirst = 1;
inline constexpr int kScrambleAppIdLast = 12;

class TKod {
public:
    // Text -> stored line.  An empty S gives an empty Res; an AppId outside
    // 1..12 or a Kind outside 1..6 gives S unchanged.
    void Encode(std::string_view S, int AppId, std::string& Res, int Kind) const;
    // Stored line -> text, with the same rules.  The check byte is not
    // verified: a line scrambled with another key row decodes to other bytes.
    void Decode(std::string_view S, int AppId, std::string& Res, int Kind) const;
    // Decode's text up to and including its first Stop byte (all of it when
    // there is none).  A line decodes byte by byte from its start under the
    // check byte at its end, so this is exactly the head of Decode's text.
    void DecodeUntil(std::string_view S, int AppId, std::string& Res, int Kind, char Stop) const;
    // Whether DecodeUntil's text (Stop and all) holds the byte Byte, read
    // without writing the text.
    bool HeadHolds(std::string_view S, int AppId, int Kind, char Stop, char Byte) const;
    // The rows From..To-1 of Lines (those that stand) whose line HeadHolds
    // answers true for, appended to Rows in order.  A sweep over every line
    // of a list asks this and decodes only the few rows it gives; the key
    // row is looked up once for all the lines.
    void RowsWhoseHeadHolds(const std::vector<std::string>& Lines, std::size_t From,
                            std::size_t To, int AppId, int Kind, char Stop, char Byte,
                            std::vector<int>& Rows) const;

private:
    void EncodeEscaped(std::string_view S, const unsigned char* key, std::string& Res) const;
    // Stop: the byte after which decoding ends, or -1 to decode the line whole.
    void DecodeEscaped(std::string_view S, const unsigned char* key, std::string& Res,
                       int Stop) const;
};

// The one scrambler every caller uses; nullptr outside CreateScrambler ..
// FreeScrambler.
extern TKod* Scrambler;

// Start-up and shutdown of the scrambler, called in the program's start-up
// order (before the dictionary objects, after them on shutdown).  Both may be
// called again; a second create keeps the existing instance.
void CreateScrambler();
void FreeScrambler();
