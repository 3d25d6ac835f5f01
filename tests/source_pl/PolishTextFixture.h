#pragma once

// A Polish sentence split from plain text with the fixture dictionaries of
// one folder, and the analysis stages run on it up to a given one.  The
// Polish utterance class must be registered.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "DriverFixture.h"
#include "untEngineSettings.h"
#include "untGenOdmianaPl.h"
#include "untTransWypowiedzenia.h"
#include "untTranslatorPl.h"

namespace polish_test {

class PolishText {
public:
    // Rules that generate a Polish form (a nominative plural) need the
    // inflection owner.
    explicit PolishText(const std::filesystem::path& folder) : direction_(4, folder) { CreatePolishInflection(); }
    ~PolishText() { FreePolishInflection(); }
    PolishText(const PolishText&) = delete;
    PolishText& operator=(const PolishText&) = delete;

    // The search options of the look-up: whether a word written with a
    // capital may match an entry in small letters.
    void capitalsMatchSmallLetters(bool match) {
        auto settings = std::make_shared<TEngineSettings>();
        settings->TlumaczZWielkiej = match;
        settings->TlumaczWielkimi = match;
        scope_.reset();
        scope_ = std::make_unique<TEngineSettingsScope>(settings);
    }

    // The first utterance of Text (engine bytes), split and looked up.
    TWypowiedzeniePl& sentence(std::string_view text) {
        list_.Clear();
        list_.SplitText(text, std::u16string(text.begin(), text.end()), true, 0);
        auto& utterance = static_cast<TWypowiedzeniePl&>(*list_.GetItem(0));
        utterance.InitCategorySets();
        return utterance;
    }

    // The sentence with the stages run in their order up to and including
    // the one named Last.
    TWypowiedzeniePl& analysedThrough(std::string_view text, std::string_view last) {
        TWypowiedzeniePl& utterance = sentence(text);
        for (const TAnalysisPass<TWypowiedzeniePl>& stage : TWypowiedzeniePl::Passes()) {
            (utterance.*stage.Run)();
            if (stage.Name == last) break;
        }
        return utterance;
    }

    // The words' texts joined by blanks.
    static std::string texts(TWypowiedzeniePl& utterance) {
        std::string out;
        for (int i = 0; i < utterance.Words.Count(); ++i) {
            if (i) out += ' ';
            out += utterance.Words.WordAt(i).Text;
        }
        return out;
    }

private:
    driver_test::Direction direction_;
    std::unique_ptr<TEngineSettingsScope> scope_;
    TWypowiedzenia list_{nullptr, kPolishLangIndex};
};

}  // namespace polish_test
