/*
 * Flattens a looked-up word into text, one "name=value" line per field, so that two look-ups can
 * be compared as plain strings and a mismatch shows which field differs. The word's own fields
 * come first, then each reading followed by its gender cases, its dictionary entry and that
 * entry's sub-records.
 */
#pragma once

// A picture of every field of a word that its dictionary look-up sets, to
// compare a look-up answered from the memory with one that searched.

#include <string>

#include "untTransWypSlowo.h"

namespace lookup_memory_test {

inline std::string picture(TCustomWypSlowo& w) {
    std::string s;
    auto field = [&s](const std::string& name, const std::string& value) { s += name + "=" + value + "\n"; };
    auto number = [](long long n) { return std::to_string(n); };
    field("Text", w.Text);
    // The three values run together in a fixed order: 1, 0 and 1 give "Found=101".
    field("Found", number(w.FoundCapitalised) + number(w.FoundTitleCase) + number(w.FoundAllCaps));
    field("Match", number(w.MatchInfo) + " " + w.GivenKey);
    field("Forced", number(w.ForcedCase) + " " + number(w.Degree));
    field("Flags", w.Flags.to_string());
    // The slash keeps the two lists apart: a note "x" gives "x;/" in NotesA but "/x;" in NotesB.
    std::string notes;
    for (const std::string& n : w.NotesA) notes += n + ";";
    notes += "/";
    for (const std::string& n : w.NotesB) notes += n + ";";
    field("Notes", notes);
    field("Word", number(w.Category) + " " + number(w.WordClass) + " " + number(w.Gender) + " " +
                      number(w.Number) + " " + number(w.Person) + " " + w.Cases);
    // Readings are written in list order, unsorted, so the same readings in another order give a
    // different picture.
    for (int i = 0; i < w.Meanings.Count(); ++i) {
        TZnaczenie& m = w.Meanings.GetItem(i);
        field("Reading", number(m.DictionaryKind) + " " + number(m.EntryIndex) + " " + number(m.Weight) + " " +
                             m.Headword + " " + number(m.Category) + " " + number(m.WordClass) + " " +
                             number(m.Gender) + " " + number(m.Number) + " " + number(m.Person) + " " +
                             number(m.FormCode) + " " + m.Cases + " " + m.GenderSet.to_string() + " " +
                             m.Flags.to_string() + " " + m.VerbFlags.to_string() + " " + number(m.Sense));
        // An empty slot still writes its slash, so position tells the gender: "N" in slot 1 alone
        // starts "/N/".
        std::string genderCases;
        for (int g = 0; g < Gender::Count; ++g) genderCases += m.GenderCases.GetCases(g) + "/";
        field("GenderCases", genderCases);
        // The entry is compared by content, not address, so separate but equal copies match.
        const TTransSlownikSlowo& entry = *m.Entry;
        field("Entry", entry.Headword + " " + number(entry.Row) + " " + entry.MarkerWord + " " + entry.Comment +
                           " " + number(entry.Restricted) + " " + number(entry.Kind));
        // A sub-record without meanings still gets its line, so its presence counts.
        for (int r = 0; r < entry.SubRecords.Count(); ++r) {
            const TTransSlownikPodrekord& record = *entry.SubRecords.GetItem(r);
            std::string texts;
            for (int k = 0; k < record.Meanings.Count(); ++k) texts += record.Meanings.GetItem(k)->GetText() + ";";
            field("Sense", record.Label + " " + record.Qualifier + " " + number(record.Marked) + " " + texts);
        }
    }
    return s;
}

}  // namespace lookup_memory_test
