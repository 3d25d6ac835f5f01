#pragma once

// A word list of plain test words and groups, as the language classes would
// derive them, and parsed dictionary entries for meanings.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../dictionaries/MainFormatFixture.h"
#include "untTransWypTypy.h"

namespace model_test {

// Fills the entry of a meaning from a main-dictionary line (Spanish source).
inline void parseEntry(TZnaczenie& meaning, std::string_view line) {
    const main_format_test::ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = main_format_test::makeMainDictionary(AppMode::SpanishToPolish);
    meaning.Entry->Parse(line, false, *dictionary);
    meaning.Headword = meaning.Entry->Headword;
}

class TestGroup : public TCustomWypGrupa {
public:
    using TCustomWypGrupa::TCustomWypGrupa;
};

class TestWord : public TCustomWypSlowo {
public:
    using TCustomWypSlowo::TCustomWypSlowo;

    // What the token rules do; none by default.
    std::function<void(TestWord&)> Analyse;
    // Keys the fake dictionary knows: plainly, and only when relaxed.
    const std::set<std::string>* Known = nullptr;
    const std::set<std::string>* KnownRelaxed = nullptr;
    int Analyses = 0;
    TCustomWypGrupa* Group = nullptr;

    void AnalyseToken() override {
        ++Analyses;
        if (Analyse) Analyse(*this);
    }
    bool LookUpInDictionaries(std::string_view text, bool relaxed, bool) override {
        const std::set<std::string>* keys = relaxed ? KnownRelaxed : Known;
        if (keys && keys->count(std::string(text))) {
            TZnaczenie& meaning = Meanings.GetItem(Meanings.Add());
            meaning.Headword = std::string(text) + "-headword";
            meaning.Category = 7;
            meaning.WordClass = WordClass::Noun;
        }
        return Meanings.Count() > 0;
    }
    void RefineMeanings() override {}
    void AnalyseMeanings() override {}
    TCustomWypGrupa* GetGroup() override { return Group; }
    void SetGroup(TCustomWypGrupa* group) override { Group = group; }
};

class TestList : public TCustomWypSlowa {
public:
    TestList() : TCustomWypSlowa(nullptr) {}
    ~TestList() override { Clear(); }

    // Given to every word the list creates.
    std::function<void(TestWord&)> Analyse;

    std::unique_ptr<TCustomWypSlowo> NewWord() override {
        auto word = std::make_unique<TestWord>(this);
        word->Analyse = Analyse;
        return word;
    }
    std::unique_ptr<TCustomWypGrupa> NewGroup() override { return std::make_unique<TestGroup>(this); }

    TestWord& word(int i) { return static_cast<TestWord&>(GetWord(i)); }

    // Appends a word with exactly the given spacing.
    int append(std::string_view text, std::string_view before = "", std::string_view after = "") {
        InsertWord(Count(), text, false, false);
        TPrzedPo& spacing = GetSpacing(Count() - 1);
        spacing.Before = std::string(before);
        spacing.After = std::string(after);
        return Count() - 1;
    }

    // The texts of the words joined by '|'.
    std::string texts() {
        std::string all;
        for (int i = 0; i < Count(); ++i) all += (i ? "|" : "") + GetWord(i).Text;
        return all;
    }

    // Leading, then each word's Before, Text and After: what the output
    // would join.
    std::string joined() {
        std::string all = Leading;
        for (int i = 0; i < Count(); ++i) all += GetSpacing(i).Before + GetWord(i).Text + GetSpacing(i).After;
        return all + Trailing;
    }
};

}  // namespace model_test
