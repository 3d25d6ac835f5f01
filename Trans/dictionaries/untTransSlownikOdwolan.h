#pragma once

// The word-form reference dictionary of a language: every inflected form
// with the base forms (main-dictionary headwords) it can belong to.  A line
// is the form, '\', one class byte (which form of which paradigm), the base
// form and optionally one weight marker as its last byte:
//
//   kota\Xkot        (weight 50, no marker)
//   kota\Ykot+       (weight 100)
//
// One form may have many consecutive lines; a search returns all of them,
// the heaviest first.  A form that is not listed may still be read as a
// regular derivation of one that is (untSymulowaneDane.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "untCharSets.h"
#include "untSymulowaneDane.h"
#include "untTransSlownikiTypy.h"

// One reference of a form.
struct TOdwolanie {
    std::string Form;
    std::uint8_t ClassChar = 0;
    std::string Base;
    int Weight = 50;  // 0..100; the heavier reading comes first
};

// An owning list of references.
class TOdwolania {
public:
    // Item I; outside the list, the item returned last (nullptr before any,
    // and once that item is deleted).
    TOdwolanie* GetItem(int I);
    // Appends an empty reference; its index.
    int Add();
    void Delete(int I);
    // False when either index lies outside the list or they are equal.
    bool Exchange(int I, int J);
    // The first reference whose class byte is in Set; -1 when none.
    int IndexOfClass(const CharSet& Set) const;
    int Count() const;
    void Clear();

private:
    std::vector<std::unique_ptr<TOdwolanie>> Items;
    TOdwolanie* LastReturned = nullptr;
};

// The weight a line's last byte stands for: '#' 0, 0x87 10, '@' 20, 0x86 30,
// 0xA4 70, '*' 80, 0xB1 90, '+' 100; any other byte 50.
int WeightOfMarker(char Marker);

// Whether, among references of equal weight in a Polish dictionary, class
// Moved is put before a reference of class Earlier.
bool ClassGoesBefore(std::uint8_t Moved, std::uint8_t Earlier);

// A reference line: Head + Sep + ClassChar + Base, then the marker of Weight
// (none for 50 or a weight without a marker).
std::string BuildEntryText(std::string_view Head, char ClassChar, std::string_view Base, char Sep,
                           int Weight);
// Appends BuildEntryText's line to List.
void AddEntryText(std::vector<std::string>& List, std::string_view Head, char ClassChar,
                  std::string_view Base, char Sep, int Weight);

class TTransSlownikOdwolan : public TTransSlownik {
public:
    // The languages are placeholders until the loader sets the direction's.
    TTransSlownikOdwolan(std::uint8_t SourceLanguage, std::uint8_t TargetLanguage);

    // The text before the first '\', as it stands ('' without one).
    void GetKey(int Index, std::string& Key) override;

    // Line Row parsed into CursorRecord (read again on every call); outside
    // 0..Count-1 the record is returned as it was.
    const TOdwolanie& GetRecord(int Row);

    // Exact search of a form with no relaxations and no variants.
    bool FindWord(std::string_view Form, int& Index);
    // Results := every reference of the form, heaviest first.  When the form
    // is not listed and Opts.UseVariants is set, the simulated entries of the
    // source language are tried (see VariantSearch).
    bool Find(TZnajdzOpcje& Opts);
    // Keeps only the Results whose class byte is in ClassSet and gives them
    // class NewClass when it is above 0; whether any remain.
    bool FindFiltered(TZnajdzOpcje& Opts, const CharSet& ClassSet, std::uint8_t NewClass);

    // Reads Opts.Key as a derivation of a listed stem.  Clears UseVariants
    // first, so no search started from here tries variants again.  On
    // success Opts.Key, VariantText and GivenKey hold the word, Index the
    // stem's row, Results the stem's references with the record's class, and
    // the record's notes, gender and features are in Opts; on failure Opts
    // is as it was but for UseVariants.
    bool VariantSearch(TZnajdzOpcje& Opts);
    // The suffix table of Lang, then its prefix table.
    bool SimulatedSearch(std::uint8_t Lang, TZnajdzOpcje& Opts);
    bool SuffixSearch(std::uint8_t Lang, TZnajdzOpcje& Opts);
    bool PrefixSearch(std::uint8_t Lang, TZnajdzOpcje& Opts);

    TOdwolanie CursorRecord;  // what GetRecord parsed last
    TOdwolania Results;       // the references of the last search

private:
    // Line parsed into Rec as GetRecord parses it.
    void parseRecord(const std::string& line, TOdwolanie& rec) const;
    bool tableSearch(std::uint8_t Lang, SimulationKind Kind, TZnajdzOpcje& Opts);
    void sortResults(std::string_view StoredKey);
};
