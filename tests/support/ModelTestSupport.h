#pragma once

// The plain test word, group and word list that the model's tests (and the
// hand-built utterances of UtteranceTestSupport.h) derive as the language
// classes would, with a token analysis and a dictionary look-up that are
// small fakes; and parsed dictionary entries for meanings.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "MainFormatFixture.h"
#include "untTransWypTypy.h"

namespace model_test {

// Fills the entry of a meaning from a main-dictionary line (Spanish source).
inline void parseEntry(TZnaczenie& meaning, std::string_view line) {
    const main_format_test::ModeScope scope(AppMode::SpanishToPolish);
    auto dictionary = main_format_test::makeMainDictionary(AppMode::SpanishToPolish);
    meaning.Entry.Edit().Parse(line, false, *dictionary);
    meaning.Headword = meaning.Entry->Headword;
}

class TestGroup : public TCustomWypGrupa {
public:
    using TCustomWypGrupa::TCustomWypGrupa;
};

// Keys a fake dictionary holds, each with the headwords of its meanings.
using FakeDictionary = std::map<std::string, std::vector<std::string>>;

class TestWord : public TCustomWypSlowo {
public:
    using TCustomWypSlowo::TCustomWypSlowo;

    // What the token rules do; none by default (the token stays the Text).
    std::function<void(TestWord&)> Analyse;
    // What a look-up finds: in Dictionary, a noun meaning (category 1) per
    // headword of the key; else, for a key in Known (in KnownRelaxed when
    // the look-up is relaxed), one meaning "<key>-headword" of category 7.
    const FakeDictionary* Dictionary = nullptr;
    const std::set<std::string>* Known = nullptr;
    const std::set<std::string>* KnownRelaxed = nullptr;
    int Analyses = 0;

    void AnalyseToken() override {
        ++Analyses;
        if (Analyse) Analyse(*this);
    }
    bool LookUpInDictionaries(std::string_view text, bool relaxed, bool) override {
        if (Dictionary) {
            const auto found = Dictionary->find(std::string(text));
            if (found == Dictionary->end()) return false;
            for (const std::string& headword : found->second) addMeaning(headword, 1);
        } else if (const std::set<std::string>* keys = relaxed ? KnownRelaxed : Known;
                   keys && keys->count(std::string(text))) {
            addMeaning(std::string(text) + "-headword", 7);
        }
        return Meanings.Count() > 0;
    }
    void RefineMeanings() override {}
    void AnalyseMeanings() override {}

private:
    void addMeaning(const std::string& headword, int category) {
        TZnaczenie& meaning = Meanings.GetItem(Meanings.Add());
        meaning.Headword = headword;
        meaning.Category = category;
        meaning.WordClass = WordClass::Noun;
    }
};

class TestList : public TCustomWypSlowa {
public:
    explicit TestList(TCustomWypowiedzenie* owner = nullptr) : TCustomWypSlowa(owner) {}
    ~TestList() override { Clear(); }

    // Given to every word the list creates.
    std::function<void(TestWord&)> Analyse;
    const FakeDictionary* Dictionary = nullptr;

    std::unique_ptr<TCustomWypSlowo> NewWord() override {
        auto word = std::make_unique<TestWord>(this);
        word->Analyse = Analyse;
        word->Dictionary = Dictionary;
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
