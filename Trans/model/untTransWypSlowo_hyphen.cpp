// Splitting a hyphenated token that the dictionaries do not know as a whole.

#include <string>
#include <utility>

#include "untTransWypSlowa.h"
#include "untTransWypSlowo.h"

bool TCustomWypSlowo::SplitHyphenated() {
    if (keepsHyphen_ || !Owner || Text.find('-') == std::string::npos) return false;
    Owner->RunTokenAnalysis([this] {
        // The word's own re-analyses below run at once; only the words the
        // split adds wait for their turn.
        ++analysing_;
        try {
            splitHyphenatedNow();
        } catch (...) {
            --analysing_;
            throw;
        }
        --analysing_;
    });
    return false;
}

void TCustomWypSlowo::splitHyphenatedNow() {
    const int index = Index();
    if (index < 0 || Text == "-") return;
    const std::string token = Text;
    const std::size_t hyphen = token.find('-');
    const int p = static_cast<int>(hyphen) + 1;  // 1-based position

    // The spacing after the token belongs after its last part.
    std::string heldAfter = std::move(Owner->GetSpacing(index).After);
    Owner->GetSpacing(index).After.clear();
    auto restoreAfter = [&] { Owner->GetSpacing(Index()).After = heldAfter; };

    if (hyphen == 0 || hyphen + 1 == token.size()) {
        // A leading hyphen stays with the word; a trailing one goes on.
        const std::string keep = hyphen == 0 ? std::string("-") : token.substr(0, hyphen);
        const std::string rest = hyphen == 0 ? token.substr(1) : std::string("-");
        SetSourceText(keep);
        Owner->AddToken(rest, " ", heldAfter, u"", false, 0, 0, WordFlags{});
        return;
    }

    // Known written together, or with a blank: the word stays one word.
    // Meanings of the whole token would make the look-up keep them.
    for (char joint : {'\0', ' '}) {
        std::string candidate = token;
        if (joint == '\0') {
            candidate.erase(hyphen, 1);
        } else {
            candidate[hyphen] = joint;
        }
        Meanings.Clear();
        MeaningChosen = false;
        SetWordText(candidate);
        if (LookUpWord()) {
            restoreAfter();
            return;
        }
    }

    const int oldEnd = EndPos;
    keepsHyphen_ = true;
    try {
        SetSourceText(token.substr(0, hyphen + 1));
    } catch (...) {
        keepsHyphen_ = false;
        throw;
    }
    keepsHyphen_ = false;
    Owner->AddToken(token.substr(hyphen + 1), "", heldAfter, u"", false, StartPos + p, oldEnd,
                    WordFlags{});
    EndPos = StartPos + p - 1;
    Owner->MarkHyphenParts(*this);
}
