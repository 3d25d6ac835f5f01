#pragma once

// A Polish utterance whose words carry features given by hand, as the stages
// before the one under test would leave them, and a readable picture of its
// groups.  The Polish utterance class must be registered.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "untTransWypowiedzenia.h"
#include "untTranslatorPl.h"
#include "untUtils.h"

namespace polish_test {

// One word as the stages before the groups leave it.
struct TWordSpec {
    std::string_view Text;
    int Category;
    int WordClass = WordClass::Noun;
    std::string_view Cases = "";
    std::vector<int> Genders = {};
    int Number = -1;
    int Gender = -1;
    std::string_view SourceText = "";
    std::vector<int> Flags = {};
    // Categories of the word's readings.
    std::vector<int> Readings = {};
};

// A Polish utterance whose words are given their features by hand.
class PolishSentence {
public:
    explicit PolishSentence(const std::vector<TWordSpec>& words) : list_(nullptr, kPolishLangIndex) {
        // Split placeholders, then give each word its text: so a text of
        // several words ("za dużo") stays one word.
        std::string tokens;
        for (std::size_t k = 0; k < words.size(); ++k) tokens += (k ? " w" : "w") + std::to_string(k);
        list_.SplitText(tokens, std::u16string(tokens.begin(), tokens.end()), true, 0);
        utterance_ = static_cast<TWypowiedzeniePl*>(list_.GetItem(0));
        int k = 0;
        for (const TWordSpec& spec : words) {
            TWypSlowoPl& w = utterance_->Words.WordAt(k++);
            w.Meanings.Clear();
            w.Flags = {};
            w.SetWordText(spec.Text);
            w.SourceText = spec.SourceText.empty() ? std::string(spec.Text) : std::string(spec.SourceText);
            w.Category = spec.Category;
            w.WordClass = spec.WordClass;
            w.Cases = spec.Cases;
            w.GenderSet.reset();
            for (int g : spec.Genders) w.GenderSet.set(static_cast<std::size_t>(g));
            w.Number = spec.Number;
            w.Gender = spec.Gender;
            w.IsOutput = true;
            w.CapitalFlag = false;
            for (int f : spec.Flags) w.IncludeFlag(f);
            for (int c : spec.Readings) w.Meanings.GetItem(w.Meanings.Add()).Category = c;
        }
        utterance_->InitCategorySets();
    }

    TWypowiedzeniePl& operator*() { return *utterance_; }
    TWypowiedzeniePl* operator->() { return utterance_; }
    TWypSlowoPl& word(int k) { return utterance_->Words.WordAt(k); }
    // A group over words First..Last, as an earlier stage would build it.
    TCustomWypGrupa& group(int first, int last, int level, std::initializer_list<int> roles = {}) {
        TCustomWypGrupa& g = utterance_->Words.GetGroup(utterance_->Words.AddGroup(first, level));
        g.SetLastWord(last);
        for (int r : roles) g.IncludeRole(r);
        return g;
    }

    // Every group as "first-last L<level> <cases> n<number> g<gender>
    // <roles> h<head>".
    std::vector<std::string> groups() {
        std::vector<std::string> out;
        TWypSlowaPl& words = utterance_->Words;
        for (int k = 0; k < words.GroupCount(); ++k) {
            TCustomWypGrupa& g = words.GetGroup(k);
            std::string s = std::to_string(g.FirstWord) + "-" + std::to_string(g.LastWord) + " L" +
                            std::to_string(g.GroupLevel);
            if (g.GroupLevel == GroupLevel::Phrase) {
                s += " " + (g.Cases.empty() ? std::string("-") : g.Cases) + " n" + std::to_string(g.Number) +
                     " g" + std::to_string(g.Gender);
                for (int r : {PhraseRole::X, PhraseRole::PD, PhraseRole::SC}) {
                    if (g.HasRole(r)) s += " r" + std::to_string(r);
                }
                for (int i = g.FirstWord; i <= g.LastWord; ++i) {
                    if (words.WordAt(i).HasFlag(WordFlag::GroupHead)) s += " h" + std::to_string(i);
                }
            }
            // Every word of the bounds must point at this group.
            for (int i = g.FirstWord; i <= g.LastWord; ++i) {
                if (words.WordAt(i).GetGroup() != &g) s += " !w" + std::to_string(i);
            }
            out.push_back(s);
        }
        return out;
    }

private:
    TWypowiedzenia list_;
    TWypowiedzeniePl* utterance_ = nullptr;
};

}  // namespace polish_test
