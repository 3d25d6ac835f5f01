#pragma once

// Simulated entries: the regular derivations (a Spanish adverb in -mente, a
// superlative, a diminutive, a verbal noun; a Polish conditional, participle
// or abstract noun) that let a word missing from the word-form reference
// dictionary be read through a stem that is listed there.
//
// Each record turns the word into one candidate stem and names the
// reference classes the stem must have; the first record whose stem is
// listed with references of those classes gives the word its reading.  The
// tables are built into the program and never change.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "untCharSets.h"
#include "untGramatyka.h"
#include "untTransSlownikiTypy.h"

// One derivation rule.
struct TSymulowaneDane {
    // The record applies only when every bit of it is set in the search's
    // TZnajdzOpcje.Flags.
    std::uint16_t Mask = 0;
    // How the stem is cut from the word; only the first non-empty of the
    // three is used.  A prefix record reads them at the start of the word.
    std::string SuffixRules;  // rule list pattern=replacement
    std::string Endings;      // comma list, one of which is removed
    std::string Ending;       // one ending that is removed
    std::string Append;       // added to the stem (prefix record: put before it)
    // The reference classes (TOdwolanie.ClassChar) the stem's references
    // must have, and the class they get then (0 keeps theirs).
    CharSet ClassSet;
    std::uint8_t NewClass = 0;
    int MeaningGender = -1;  // gender of every meaning of the word; -1 none
    int ForcedCase = 0;      // output case forced on the word; 0 none
    int ForcedDegree = 0;    // comparison degree of the word; 0 none
    std::string NoteA;  // a line of TZnajdzOpcje.NotesA
    std::string NoteB;  // a line of TZnajdzOpcje.NotesB
    std::string NoteC;  // a further line of TZnajdzOpcje.NotesA
    WordFlags Flags;    // word features given to the word
};

// The two kinds of table; the value is also the MatchInfo bit a hit in that
// table sets.
enum SimulationKind : std::uint8_t {
    simSuffix = 0,
    simPrefix = 2,
};

// The tables a language has, as a bit set of 1 << SimulationKind: Polish
// the suffix table, Spanish the suffix and the prefix table, every other
// language none.
std::uint8_t SimulationModes(std::uint8_t Lang);
// The records of a table in search order; empty for a table the language
// lacks.
std::span<const TSymulowaneDane> SimulationTable(std::uint8_t Lang, SimulationKind Kind);
// The number of records of a table; 0 for a table the language lacks.
int SimulationTableSize(std::uint8_t Lang, SimulationKind Kind);
// Record Index (counted from 1) of a table; nullptr outside 1..size.
const TSymulowaneDane* GetSimulationRecord(std::uint8_t Lang, SimulationKind Kind, int Index);

// The records of a table that can cut a stem from a word whose edge byte
// (the last for a suffix table, the first for a prefix table), lowered, is
// Edge: records of SimulationTable, in search order.  Every other record
// cuts no stem from such a word.
std::span<const TSymulowaneDane* const> SimulationCandidates(std::uint8_t Lang,
                                                             SimulationKind Kind, char Edge);

// Whether a record may be tried on Stem (the word with the record's ending
// cut, before anything is appended): every bit of its Mask must be set in
// Opts.Flags, and for Polish a record masked with 0x0100 needs a stem of
// more than three bytes or one of a few pronouns, one masked with 0x0200
// one of a few function words.
bool SimulationApplies(std::uint8_t Lang, std::string_view Stem, const TSymulowaneDane& Rec,
                       const TZnajdzOpcje& Opts);

// Copies what a record gives the word into the search record, and sets
// MatchInfo bit Bit (0..7; another value sets none).
void ApplySimulatedData(TZnajdzOpcje& Opts, const TSymulowaneDane& Rec, int Bit);
