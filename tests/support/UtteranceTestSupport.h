#pragma once

// Utterances built by hand, and an utterance class that the factory can be
// told to create, over the test words of ModelTestSupport.h.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ModelTestSupport.h"
#include "untStaleApp.h"
#include "untTransWypTypy.h"
#include "untTransWypowiedzenia.h"
#include "untTransWypowiedzenie.h"

namespace utterance_test {

using model_test::FakeDictionary;
using model_test::TestWord;

// What every test utterance does in its stages is written to one log.
inline std::vector<std::string>& stageLog() {
    static std::vector<std::string> log;
    return log;
}

class Utterance : public TCustomWypowiedzenie {
public:
    explicit Utterance(TWypowiedzenia* owner = nullptr) : TCustomWypowiedzenie(owner), words(this) { BindWordList(); }

    model_test::TestList words;
    int Infinitive = -1;
    std::function<bool(int)> ObjectOfVerb;

    TCustomWypSlowa& GetWords() override { return words; }
    int FindInfinitive(int) override { return Infinitive; }
    bool IsVerbHead(int) override { return false; }
    bool IsObjectOfVerb(int a) override { return ObjectOfVerb && ObjectOfVerb(a); }
    int FindSubjectWord(int, bool) override { return -1; }

    void Analyse() override {
        stageLog().push_back("analyse " + SourceText);
        TCustomWypowiedzenie::Analyse();
    }
    void Generate() override {
        stageLog().push_back("generate " + SourceText);
        TCustomWypowiedzenie::Generate();
    }
    void Finish() override {
        stageLog().push_back("finish " + SourceText);
        TCustomWypowiedzenie::Finish();
    }

    // Appends a word with a blank before it (none for the first).
    TestWord& add(std::string_view text) {
        words.AddToken(text, words.Count() ? " " : "", "", u"", false, 0, 0, WordFlags{});
        return word(words.Count() - 1);
    }
    // Appends one word per blank-separated text.
    void addAll(std::string_view texts) {
        std::size_t start = 0;
        while (start < texts.size()) {
            std::size_t stop = texts.find(' ', start);
            if (stop == std::string_view::npos) stop = texts.size();
            if (stop > start) add(texts.substr(start, stop - start));
            start = stop + 1;
        }
    }
    TestWord& word(int i) { return words.word(i); }
    // A group of words First..Last of a level and kind.
    TCustomWypGrupa& group(int first, int last, int level, int kind = 0) {
        const int index = words.AddGroup(first, level);
        TCustomWypGrupa& g = words.GetGroup(index);
        g.SetLastWord(last);
        g.Kind = kind;
        return g;
    }
};

// Hooks of the words the factory's utterances create.
struct FactoryHooks {
    std::function<void(TestWord&)> Analyse;
    const FakeDictionary* Dictionary = nullptr;
};

inline FactoryHooks& factoryHooks() {
    static FactoryHooks hooks;
    return hooks;
}

inline std::unique_ptr<TCustomWypowiedzenie> makeUtterance(TWypowiedzenia& owner) {
    auto utterance = std::make_unique<Utterance>(&owner);
    utterance->words.Analyse = factoryHooks().Analyse;
    utterance->words.Dictionary = factoryHooks().Dictionary;
    return utterance;
}

// Registers the test utterance for a language for the scope's life.
class FactoryScope {
public:
    explicit FactoryScope(std::uint8_t lang, FactoryHooks hooks = {}) : lang_(lang) {
        factoryHooks() = std::move(hooks);
        RegisterUtteranceClass(lang, makeUtterance);
    }
    ~FactoryScope() {
        RegisterUtteranceClass(lang_, nullptr);
        factoryHooks() = {};
    }
    FactoryScope(const FactoryScope&) = delete;
    FactoryScope& operator=(const FactoryScope&) = delete;

private:
    std::uint8_t lang_;
};

inline Utterance& utteranceAt(TWypowiedzenia& list, int i) {
    return static_cast<Utterance&>(*list.GetItem(i));
}

}  // namespace utterance_test
