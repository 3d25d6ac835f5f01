#pragma once

// The word, group and word list of a Polish source sentence, and the token
// rules of a Polish word: what happens when a word receives a new text.
// Quotes go to the spacing, numbers, Roman numerals and addresses stay as
// written, a leading comma or hyphen becomes a word of its own that is not
// translated, and a token the dictionaries do not know loses a final
// period, is split at a slash, a hyphen or an apostrophe, or loses trailing
// digits, before it is given up as unknown.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "untTransWypTypy.h"

class TWypowiedzeniePl;
class TWypSlowaPl;

class TWypGrupaPl : public TCustomWypGrupa {
public:
    explicit TWypGrupaPl(TCustomWypSlowa* owner) : TCustomWypGrupa(owner) {}

    // The word before the group is a preposition.
    bool IsPrepositional() const override;
    bool IsSubjectRole() const override;
};

class TWypSlowoPl : public TCustomWypSlowo {
public:
    explicit TWypSlowoPl(TCustomWypSlowa* owner);

    // The word's group; not owned.
    TWypGrupaPl* Group = nullptr;
    // A hidden-subject marker ("ono4") the verb-group stage leaves for the
    // hidden-subject stage.
    std::string PersonEnding;

    void AnalyseToken() override;
    void RefineMeanings() override;
    void AnalyseMeanings() override;
    TCustomWypGrupa* GetGroup() override { return Group; }
    void SetGroup(TCustomWypGrupa* group) override;
    void SetText(std::string_view text) override;

    // Takes a Polish prefix off a word nobody knows and looks the rest up.
    void DetachPolishPrefix();

    // A token longer than this is not taken apart: it stays one word
    // without meanings.  The rules peel one character at a time off a
    // token, and a page can hold one of thousands of them.
    static constexpr std::size_t kMaxSplitLength = 256;
    // How deep the analyses the rules start on the same word (the parts of
    // a compound) may nest.
    static constexpr int kMaxNesting = 8;

private:
    enum class Outcome { Done, Again };
    Outcome applyTokenRules(std::string& initialText);
    void splitAtSlash(std::size_t at);
    void splitAtHyphen(std::size_t at);
    // Gives WordFlag::CompoundPart to this word and every word after it.
    void markSplitCompound();

    int nesting_ = 0;
};

class TWypSlowaPl : public TTypedWypSlowa<TWypSlowoPl, TWypGrupaPl> {
public:
    explicit TWypSlowaPl(TWypowiedzeniePl* owner);
};
