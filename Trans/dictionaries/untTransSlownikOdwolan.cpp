#include "untTransSlownikOdwolan.h"

#include "untCollation.h"
#include "untKod.h"
#include "untStaleApp.h"
#include "untWordLists.h"

namespace {

constexpr char kReferenceSeparator = '\\';
constexpr int kPlainWeight = 50;  // a line without a marker

struct WeightMarker {
    std::uint8_t Marker;
    int Weight;
};
constexpr WeightMarker kWeightMarkers[] = {
    {'#', 0}, {0x87, 10}, {'@', 20}, {0x86, 30}, {0xA4, 70}, {'*', 80}, {0xB1, 90}, {'+', 100},
};

bool isWeightMarker(char ch) {
    for (const WeightMarker& m : kWeightMarkers)
        if (m.Marker == static_cast<std::uint8_t>(ch)) return true;
    return false;
}

// Among references of equal weight in a Polish dictionary, the reference of
// class Moved is put before one of class Earlier.
struct Precedence {
    std::uint8_t Earlier;
    std::uint8_t Moved;
};
constexpr Precedence kClassPrecedence[] = {
    {0x96, 'Q'},  {0x97, '['},  {0x98, 'R'},  {0x99, 'S'},  {0x9A, 'T'},  {0x9B, 'U'},
    {0x9C, 'V'},  {0x9D, 'W'},  {0x9E, 'X'},  {0x9F, 'Y'},  {0xA0, 'Z'},  {0xA1, '\\'},
    {0xA2, 'R'},  {0xA3, 'S'},  {0xA4, 'T'},  {0xA5, 'U'},  {0xA6, 'V'},  {0xA7, 'W'},
    {0xA8, 'X'},  {0xA9, 'Y'},  {0xAA, 'Z'},  {0xB5, 0x12}, {0xB6, 0x1C}, {0xB7, 0x1D},
    {0xB8, 0x05}, {0xB9, '7'},  {0xB9, 'd'},  {0xBA, '8'},  {0xBB, 0x0C}, {0xBC, '9'},
};

// Spanish classes whose references always weigh 10, whatever their marker.
bool isLightSpanishClass(std::uint8_t cls) { return cls >= 0xC3 && cls <= 0xC6; }

// The stem a record cuts from Word, at its end or (FromStart) its start;
// '' when the record's rule does not fit.  Only the first non-empty of the
// rule list, the ending list and the single ending counts.
std::string stemOf(const std::string& word, const TSymulowaneDane& rec, bool fromStart) {
    std::string stem;
    if (!rec.SuffixRules.empty()) {
        if (fromStart)
            ApplyPrefixRules(word, rec.SuffixRules, stem);
        else
            ApplySuffixRules(word, rec.SuffixRules, stem, false);
    } else if (!rec.Endings.empty()) {
        if (fromStart) {
            if (StartsWithAny(word, rec.Endings, false))
                RemovePrefixAny(word, rec.Endings, false, stem);
        } else if (EndsWithAny(word, rec.Endings, false)) {
            RemoveSuffixAny(word, rec.Endings, false, stem);
        }
    } else if (!rec.Ending.empty()) {
        const int length = static_cast<int>(rec.Ending.size());
        if (fromStart) {
            if (StartsWith(word, rec.Ending, false)) stem = DropLeft(word, length);
        } else if (EndsWith(word, rec.Ending, false)) {
            stem = DropRight(word, length);
        }
    }
    return stem;
}

}  // namespace

// ---------------------------------------------------------------------------
// TOdwolania

TOdwolanie* TOdwolania::GetItem(int I) {
    if (I >= 0 && I < Count()) LastReturned = Items[static_cast<std::size_t>(I)].get();
    return LastReturned;
}

int TOdwolania::Add() {
    Items.push_back(std::make_unique<TOdwolanie>());
    return Count() - 1;
}

void TOdwolania::Delete(int I) {
    if (I < 0 || I >= Count()) return;
    if (Items[static_cast<std::size_t>(I)].get() == LastReturned) LastReturned = nullptr;
    Items.erase(Items.begin() + I);
}

bool TOdwolania::Exchange(int I, int J) {
    if (I < 0 || I >= Count() || J < 0 || J >= Count() || I == J) return false;
    std::swap(Items[static_cast<std::size_t>(I)], Items[static_cast<std::size_t>(J)]);
    return true;
}

int TOdwolania::IndexOfClass(const CharSet& Set) const {
    for (int i = 0; i < Count(); ++i)
        if (Set[Items[static_cast<std::size_t>(i)]->ClassChar]) return i;
    return -1;
}

int TOdwolania::Count() const { return static_cast<int>(Items.size()); }

void TOdwolania::Clear() {
    Items.clear();
    LastReturned = nullptr;
}

// ---------------------------------------------------------------------------
// Weights and lines

int WeightOfMarker(char Marker) {
    for (const WeightMarker& m : kWeightMarkers)
        if (m.Marker == static_cast<std::uint8_t>(Marker)) return m.Weight;
    return kPlainWeight;
}

bool ClassGoesBefore(std::uint8_t Moved, std::uint8_t Earlier) {
    for (const Precedence& p : kClassPrecedence)
        if (p.Earlier == Earlier && p.Moved == Moved) return true;
    return false;
}

std::string BuildEntryText(std::string_view Head, char ClassChar, std::string_view Base, char Sep,
                           int Weight) {
    std::string line;
    line.reserve(Head.size() + Base.size() + 3);
    line += Head;
    line += Sep;
    line += ClassChar;
    line += Base;
    for (const WeightMarker& m : kWeightMarkers)
        if (m.Weight == Weight && Weight != kPlainWeight) {
            line += static_cast<char>(m.Marker);
            break;
        }
    return line;
}

void AddEntryText(std::vector<std::string>& List, std::string_view Head, char ClassChar,
                  std::string_view Base, char Sep, int Weight) {
    List.push_back(BuildEntryText(Head, ClassChar, Base, Sep, Weight));
}

// ---------------------------------------------------------------------------
// TTransSlownikOdwolan

TTransSlownikOdwolan::TTransSlownikOdwolan(std::uint8_t SourceLanguage,
                                           std::uint8_t TargetLanguage)
    : TTransSlownik(dkFormReferences, skFormReferences, SourceLanguage, TargetLanguage,
                    kReferenceSeparator, 0, 0, 0, 0, "", CharSet(), CharSet(), CharSet(),
                    CharSet(), CharSet()) {}

void TTransSlownikOdwolan::GetKey(int Index, std::string& Key) {
    // The head is decoded straight into Key and cut there: a search reads
    // the key of every row it meets for the first time.  Outside the lines
    // the head is '', which holds no separator.
    ReadLineHead(Index, Key);
    const std::size_t sep = Key.find(Separator);
    if (sep == std::string::npos)
        Key.clear();
    else
        Key.resize(sep);
}

const TOdwolanie& TTransSlownikOdwolan::GetRecord(int Row) {
    if (Row < 0 || Row >= Count()) return CursorRecord;
    parseRecord(ReadLine(Row), CursorRecord);
    return CursorRecord;
}

void TTransSlownikOdwolan::parseRecord(const std::string& line, TOdwolanie& rec) const {
    const std::size_t sep = line.find(Separator);
    rec.Form = sep == std::string::npos ? std::string() : line.substr(0, sep);
    rec.ClassChar = sep != std::string::npos && sep + 1 < line.size()
                        ? static_cast<std::uint8_t>(line[sep + 1])
                        : 0;
    const std::size_t baseFrom = sep == std::string::npos ? 1 : sep + 2;
    rec.Base = baseFrom < line.size() ? line.substr(baseFrom) : std::string();
    if (!rec.Base.empty() && isWeightMarker(rec.Base.back())) rec.Base.pop_back();
    rec.Weight = line.empty() ? kPlainWeight : WeightOfMarker(line.back());
    if (SourceLanguage == kSpanishLangIndex && isLightSpanishClass(rec.ClassChar)) rec.Weight = 10;
}

bool TTransSlownikOdwolan::FindWord(std::string_view Form, int& Index) {
    TZnajdzOpcje opts;
    InitFindOptionsEx(Form, false, false, false, 0, false, false, opts);
    const bool found = Find(opts);
    Index = opts.Index;
    return found;
}

bool TTransSlownikOdwolan::Find(TZnajdzOpcje& Opts) {
    Results.Clear();
    bool found = TTransSlownik::Find(Opts);
    if (found) {
        // Each line is read once: its form is the key the following lines
        // are held against.
        TOdwolanie rec;
        std::string first;
        for (int row = Opts.Index; row < Count(); ++row) {
            parseRecord(ReadLine(row), rec);
            if (row == Opts.Index) first = rec.Form;
            if (CompareWordsLang(rec.Form, first, SourceLanguage, kBaseCompareFlags) != 0) break;
            CursorRecord = rec;
            *Results.GetItem(Results.Add()) = rec;
        }
        sortResults(Opts.Key);
    } else if (Opts.UseVariants) {
        const int cursor = Cursor;
        const TOdwolanie record = CursorRecord;
        const std::string key = Opts.Key;
        found = VariantSearch(Opts);
        if (!found) {
            Cursor = cursor;
            CursorRecord = record;
            Opts.Key = key;
            Results.Clear();
        }
    }
    return found;
}

// Adjacent pairs are swapped pass after pass: the heavier reference first;
// among equal weights in a Polish dictionary the class precedence; where
// neither class precedes the other, the form spelled exactly like the stored
// key.  The spelling rule stands back wherever a precedence decides, else
// the two rules would swap one pair back and forth; even so the relation is
// not a strict order for every mix of classes and spellings (four equal
// references can form a cycle), so the passes are bounded by the number of
// references, which a consistent order never needs more than.
void TTransSlownikOdwolan::sortResults(std::string_view StoredKey) {
    const int n = Results.Count();
    const bool polish = SourceLanguage == kPolishLangIndex;
    for (int pass = 0; pass < n; ++pass) {
        bool swapped = false;
        for (int i = 0; i + 1 < n; ++i) {
            const TOdwolanie& a = *Results.GetItem(i);
            const TOdwolanie& b = *Results.GetItem(i + 1);
            bool swap;
            if (a.Weight != b.Weight)
                swap = a.Weight < b.Weight;
            else if (polish && ClassGoesBefore(b.ClassChar, a.ClassChar))
                swap = true;
            else if (polish && ClassGoesBefore(a.ClassChar, b.ClassChar))
                swap = false;
            else
                swap = b.Form == StoredKey && a.Form != StoredKey;
            if (swap) {
                Results.Exchange(i, i + 1);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

bool TTransSlownikOdwolan::FindFiltered(TZnajdzOpcje& /*Opts*/, const CharSet& ClassSet,
                                        std::uint8_t NewClass) {
    for (int i = Results.Count() - 1; i >= 0; --i)
        if (!ClassSet[Results.GetItem(i)->ClassChar]) Results.Delete(i);
    if (NewClass > 0)
        for (int i = 0; i < Results.Count(); ++i) Results.GetItem(i)->ClassChar = NewClass;
    return Results.Count() > 0;
}

bool TTransSlownikOdwolan::VariantSearch(TZnajdzOpcje& Opts) {
    Opts.UseVariants = false;
    const std::string word = Opts.Key;
    const bool found = SimulatedSearch(SourceLanguage, Opts);
    if (found) {
        Opts.Key = word;
        Opts.VariantText = word;
    }
    return found;
}

bool TTransSlownikOdwolan::SimulatedSearch(std::uint8_t Lang, TZnajdzOpcje& Opts) {
    const std::uint8_t modes = SimulationModes(Lang);
    bool found = false;
    if (modes & (1 << simSuffix)) found = SuffixSearch(Lang, Opts);
    if (!found && (modes & (1 << simPrefix))) found = PrefixSearch(Lang, Opts);
    return found;
}

bool TTransSlownikOdwolan::SuffixSearch(std::uint8_t Lang, TZnajdzOpcje& Opts) {
    return tableSearch(Lang, simSuffix, Opts);
}

bool TTransSlownikOdwolan::PrefixSearch(std::uint8_t Lang, TZnajdzOpcje& Opts) {
    return tableSearch(Lang, simPrefix, Opts);
}

// Each record is tried on a copy of Opts, which replaces Opts only when the
// record wins.  A record is passed over when it cuts no stem, or when its
// conditions (mask, stem) rule it out: searching the stem anyway would let
// a masked record match every word it was meant to leave alone.
bool TTransSlownikOdwolan::tableSearch(std::uint8_t Lang, SimulationKind Kind,
                                       TZnajdzOpcje& Opts) {
    const bool fromStart = Kind == simPrefix;
    const std::string word = Opts.Key;
    // The letter at the word's edge rules out nearly every record before
    // any stem is cut: only those with an ending of that letter are tried.
    const char edge = word.empty() ? '\0' : LoCaseCharCP1250(fromStart ? word.front() : word.back());
    for (const TSymulowaneDane* const candidate : SimulationCandidates(Lang, Kind, edge)) {
        const TSymulowaneDane& rec = *candidate;
        if (rec.SuffixRules.empty() && rec.Endings.empty() && rec.Ending.size() > word.size())
            continue;
        std::string stem = stemOf(word, rec, fromStart);
        if (stem.empty()) continue;
        if (!fromStart && !SimulationApplies(Lang, stem, rec, Opts)) continue;
        stem = fromStart ? rec.Append + stem : stem + rec.Append;

        TZnajdzOpcje copy = Opts;
        copy.Key = stem;
        copy.UseVariants = false;  // a stem is never itself read as a derivation
        if (Find(copy) && FindFiltered(copy, rec.ClassSet, rec.NewClass)) {
            copy.GivenKey = word;
            Opts = std::move(copy);
            ApplySimulatedData(Opts, rec, Kind);
            return true;
        }
    }
    return false;
}
