#pragma once

// A free word of a language class that adds nothing to the look-up, its
// readings made from main-format lines, and the settings a test runs under.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MainFormatFixture.h"
#include "untEngineSettings.h"
#include "untTransWypTypy.h"

namespace lookup_test {

class Word : public TCustomWypSlowo {
public:
    Word() : TCustomWypSlowo(nullptr) {}

    int Refined = 0;
    int Analysed = 0;

    void AnalyseToken() override {}
    void RefineMeanings() override { ++Refined; }
    void AnalyseMeanings() override { ++Analysed; }

    Word& with(std::initializer_list<int> flags) {
        for (int f : flags) IncludeFlag(f);
        return *this;
    }
};

class Group : public TCustomWypGrupa {
public:
    Group() : TCustomWypGrupa(nullptr) { GroupLevel = GroupLevel::Phrase; }
};

// A reading parsed from a main-format line of the direction of Mode (3 a
// Spanish source, 4 a Polish one).
inline TZnaczenie& addMeaning(TCustomWypSlowo& word, std::string_view line, int mode = 3,
                              std::uint8_t kind = dkMain, int weight = 50, int category = 1) {
    TZnaczenie& meaning = word.Meanings.GetItem(word.Meanings.Add());
    {
        const main_format_test::ModeScope scope(mode);
        auto dictionary = main_format_test::makeMainDictionary(mode);
        meaning.Entry.Edit().Parse(line, false, *dictionary);
    }
    meaning.Headword = meaning.Entry->Headword;
    meaning.DictionaryKind = kind;
    meaning.Weight = weight;
    meaning.Category = category;
    meaning.EntryIndex = word.Meanings.Count() - 1;
    return meaning;
}

// The engine settings of the test's thread for the life of the object.
class SettingsScope {
public:
    explicit SettingsScope(int mode, bool secondMeaning = true,
                           TCategorySet active = TCategorySet().set(0))
        : scope_(make(mode, secondMeaning, active)) {}

private:
    static std::shared_ptr<const TEngineSettings> make(int mode, bool secondMeaning,
                                                       TCategorySet active) {
        auto s = std::make_shared<TEngineSettings>();
        s->TrybPracy = static_cast<std::uint8_t>(mode);
        s->DrugieZnaczenie = secondMeaning;
        s->ActiveCategories = active;
        return s;
    }
    TEngineSettingsScope scope_;
};

inline std::string headwords(TCustomWypSlowo& word) {
    std::string text;
    for (int i = 0; i < word.Meanings.Count(); ++i)
        text += (i ? "|" : "") + word.Meanings.GetItem(i).Headword;
    return text;
}

inline std::string texts(const std::vector<const TTransSlownikZnaczenie*>& translations) {
    std::string text;
    for (std::size_t i = 0; i < translations.size(); ++i)
        text += (i ? "|" : "") + translations[i]->GetText();
    return text;
}

// Every candidate as its parts joined by blanks, or "=" and its fixed text.
inline std::string candidates(TCustomWypSlowo& word) {
    std::string text;
    for (int i = 0; i < word.Candidates.Count(); ++i) {
        const TTlumaczenie& c = word.Candidates.GetItem(i);
        std::string one;
        if (!c.FixedText.empty()) one = "=" + c.FixedText;
        for (const std::string& part : c.Parts) one += (one.empty() ? "" : " ") + part;
        text += (i ? "|" : "") + one;
    }
    return text;
}

}  // namespace lookup_test
