#pragma once

// Generators that record what the output step asks of them, and the
// settings and direction an output test runs with.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MainFormatFixture.h"
#include "untEngineSettings.h"
#include "untTransGeneratory.h"

namespace output_test {

struct PolishCall {
    std::string Entry;
    int Case, Number, Gender, VerbGender, VerbNumber, VerbForm, Person, Degree;
    bool AfterPreposition, WantAdverb, NormalisePronoun;
};

struct SpanishCall {
    std::string Lemma, Code;
    int Gender, Number, Case, Person, VerbForm, VerbGender, VerbNumber;
    bool Negated, AfterPreposition;
    int TransitivityCode;
};

struct ArticleCall {
    int Kind, Number, Gender;
    bool operator==(const ArticleCall&) const = default;
};

// While it lives, the output step of this thread generates through it: a
// form is what Forms says for the entry (Polish) or lemma (Spanish), else
// the lemma itself.
class RecordingGenerators {
public:
    RecordingGenerators() : previous_(current()), scope_(kTable) { current() = this; }
    ~RecordingGenerators() { current() = previous_; }
    RecordingGenerators(const RecordingGenerators&) = delete;
    RecordingGenerators& operator=(const RecordingGenerators&) = delete;

    std::map<std::string, std::string> Forms;
    std::string Article;
    std::vector<PolishCall> Polish;
    std::vector<SpanishCall> Spanish;
    std::vector<ArticleCall> Articles;

    // The entries of the Polish calls, in order, joined by '|'.
    std::string polishEntries() const {
        std::string all;
        for (const PolishCall& c : Polish) all += (all.empty() ? "" : "|") + c.Entry;
        return all;
    }

private:
    static RecordingGenerators*& current() {
        thread_local RecordingGenerators* recorder = nullptr;
        return recorder;
    }
    std::string formOf(std::string_view key, std::string_view lemma) const {
        const auto found = Forms.find(std::string(key));
        return found != Forms.end() ? found->second : std::string(lemma);
    }
    static void polish(std::string_view entry, int caseNo, int number, int gender, int verbGender,
                       int verbNumber, int verbForm, int person, int degree, bool afterPreposition,
                       bool wantAdverb, bool normalisePronoun, std::string& result) {
        RecordingGenerators& r = *current();
        r.Polish.push_back({std::string(entry), caseNo, number, gender, verbGender, verbNumber,
                            verbForm, person, degree, afterPreposition, wantAdverb, normalisePronoun});
        result = r.formOf(entry, entry.substr(0, entry.find(" *")));
    }
    static std::string spanish(std::string_view lemma, std::string_view code, int gender, int number,
                               int caseNo, int person, int verbForm, int verbGender, int verbNumber,
                               bool negated, bool afterPreposition, int transitivityCode) {
        RecordingGenerators& r = *current();
        r.Spanish.push_back({std::string(lemma), std::string(code), gender, number, caseNo, person,
                             verbForm, verbGender, verbNumber, negated, afterPreposition,
                             transitivityCode});
        return r.formOf(lemma, lemma);
    }
    static std::string article(int kind, int number, int gender) {
        RecordingGenerators& r = *current();
        r.Articles.push_back({kind, number, gender});
        return r.Article;
    }

    static constexpr TOutputGenerators kTable = {&polish, &spanish, &article};
    RecordingGenerators* previous_;
    TOutputGeneratorsScope scope_;
};

// A translation direction (mode 3 Spanish to Polish, 4 back) and engine
// settings for one test.
class OutputScope {
public:
    explicit OutputScope(int mode, TEngineSettings settings = {})
        : mode_(mode), settings_(std::make_shared<const TEngineSettings>(settings)) {}

private:
    main_format_test::ModeScope mode_;
    TEngineSettingsScope settings_;
};

inline TEngineSettings workMode(int mode) {
    TEngineSettings s;
    s.TrybPracy = static_cast<std::uint8_t>(mode);
    return s;
}

}  // namespace output_test
