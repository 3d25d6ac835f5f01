#include "untTransWypTypyPl.h"

#include <string>
#include <utility>

#include "untCharSets.h"
#include "untTransSlownikiTypy.h"
#include "untTranslatorPl.h"
#include "untUtils.h"
#include "untWordLists.h"

namespace {

constexpr char kQuote = '"';
constexpr char kApostrophe = '\'';

// An adverbial first part of a compound is read as the adjective it comes
// from ("polsko-niemiecki": "polski").
constexpr std::string_view kCompoundFirstPart = "ko=ki,go=gi,lo=li,io=i,o=y";

// Group kinds in which a group acts as a subject.
constexpr int kSubjectKinds[] = {6, 9, 10, 15, 31, 32, 34, 35, 36};

}  // namespace

bool TWypGrupaPl::IsPrepositional() const {
    // A group that opens the list has no word before it; asking for one
    // would have the list reset its default word, which is no preposition.
    return Owner && FirstWord >= 1 && Owner->GetWord(FirstWord - 1).WordClass == WordClass::Preposition;
}

bool TWypGrupaPl::IsSubjectRole() const {
    for (int kind : kSubjectKinds) {
        if (Kind == kind) return true;
    }
    return false;
}

bool TWypSlowoPl::TWordSearch::Matches(std::string_view text, bool capitalFlag) const {
    return Generation != 0 && Generation == DictionaryLinesGeneration() && CapitalFlag == capitalFlag &&
           Text == text;
}

void TWypSlowoPl::TWordSearch::Keep(std::string_view text, bool capitalFlag) {
    Text.assign(text);
    CapitalFlag = capitalFlag;
    Generation = DictionaryLinesGeneration();
}

TWypSlowoPl::TWypSlowoPl(TCustomWypSlowa* owner) : TCustomWypSlowo(owner) {
    Gender = -1;
    Flags.reset();
}


void TWypSlowoPl::SetText(std::string_view text) {
    TCustomWypSlowo::SetText(text);
    PersonEnding.clear();
}

void TWypSlowoPl::markSplitCompound() {
    if (!Owner) {
        IncludeFlag(WordFlag::CompoundPart);
        return;
    }
    // The parts added after this word are analysed only once this analysis
    // is done, and a part nobody knows is reset then: it must be marked
    // after that.
    Owner->MarkToEndAfterAnalysis(*this, WordFlag::CompoundPart);
}

void TWypSlowoPl::AnalyseToken() {
    if (nesting_ >= kMaxNesting) {
        SetText(Text);
        return;
    }
    ++nesting_;
    std::string initialText;
    try {
        // The rules that peel a character off the token (a period, leading
        // marks, an apostrophe) run again on the shorter text in this loop
        // rather than by calling themselves; every round shortens Text.
        while (applyTokenRules(initialText) == Outcome::Again) {
        }
    } catch (...) {
        --nesting_;
        throw;
    }
    --nesting_;
}

TWypSlowoPl::Outcome TWypSlowoPl::applyTokenRules(std::string& initialText) {
    // 1, 2: quotes belong to the spacing.
    while (!Text.empty() && Text.front() == kQuote) {
        Spacing().Before += kQuote;
        Text.erase(0, 1);
        if (!WideText.empty()) WideText.erase(0, 1);
        ++StartPos;
    }
    while (!Text.empty() && Text.back() == kQuote) {
        Spacing().After.insert(Spacing().After.begin(), kQuote);
        Text.pop_back();
        if (!WideText.empty()) WideText.pop_back();
        --EndPos;
    }
    if (Text.empty()) return Outcome::Done;
    // 3: the text a word nobody knows goes back to.
    initialText = Text;

    // 4..6; "i" and "v" are words, never numerals.
    if (DetectNumber()) return Outcome::Done;
    // A numeral is made of numeral letters only, and among those texts just
    // the one-letter "i" and "v" are words: no list need be read for them.
    const bool letterWord =
        Text.size() == 1 && (LoCaseCharCP1250(Text[0]) == 'i' || LoCaseCharCP1250(Text[0]) == 'v');
    if (!letterWord && DetectRomanNumeral(true)) return Outcome::Done;
    if (DetectUrlOrFileName()) return Outcome::Done;

    // 7: a leading comma or hyphen is a mark of its own.
    if (Text.front() == ',' || Text.front() == '-') {
        Translate = false;
        const std::string rest = Text.substr(1);
        SetWordText(Text.substr(0, 1));
        if (!rest.empty() && Owner) {
            const int oldEnd = EndPos;
            std::string after = std::move(Spacing().After);
            Spacing().After.clear();
            EndPos = StartPos + 1;
            Owner->AddToken(rest, "", after, u"", false, StartPos + 1, oldEnd, WordFlags{});
        }
        return Outcome::Done;
    }

    // 8: a search these rules missed for the text before would miss again.
    if (Meanings.Count() > 0 || !missedSearch_.Matches(Text, CapitalFlag)) {
        if (LookUpWord()) return Outcome::Done;
        missedSearch_.Keep(Text, CapitalFlag);
    }
    const std::string s = Text;
    if (s.size() > kMaxSplitLength) {
        SetText(initialText);
        return Outcome::Done;
    }

    // 9: a final period the dictionaries do not know belongs to the spacing.
    if (s != "." && s.back() == '.') {
        if (Owner && Owner->Count() > 0) {
            Owner->GetSpacing(Owner->Count() - 1).After += '.';
        } else {
            OwnSpacing().After += '.';
        }
        --EndPos;
        return RestartWith(s.substr(0, s.size() - 1)) ? Outcome::Again : Outcome::Done;
    }

    // 10, 11: compounds.
    if (const std::size_t slash = s.find('/', 1); slash != std::string::npos && s != "I/O") {
        splitAtSlash(slash);
        return Outcome::Done;
    }
    if (const std::size_t hyphen = s.find('-', 1); hyphen != std::string::npos) {
        splitAtHyphen(hyphen);
        return Outcome::Done;
    }

    if (IsWordChar(s.front())) {
        // 12.1: from the first apostrophe on, a token that ends in one is a
        // word of its own.
        if (s.back() == kApostrophe) {
            const std::size_t at = s.find(kApostrophe);
            if (Owner) {
                const int oldEnd = EndPos;
                const int split = StartPos + static_cast<int>(at);
                std::string after = std::move(Spacing().After);
                Spacing().After.clear();
                EndPos = split;
                Owner->AddToken(s.substr(at), "", after, u"", false, split, oldEnd, WordFlags{});
            }
            return RestartWith(s.substr(0, at)) ? Outcome::Again : Outcome::Done;
        }
        // Still unknown: perhaps a prefix the dictionaries do not list.
        if (Meanings.Count() == 0 && HasFlag(WordFlag::RetryWithPrefixes)) DetachPolishPrefix();
        // 12.3: a homonym number written onto a word ("słowo2").
        if (Meanings.Count() == 0 && s.size() > 2 && IsDigitChar(s.back())) {
            std::string shorter = s.substr(0, s.size() - 1);
            if (IsDigitChar(shorter.back())) shorter.pop_back();
            SetWordText(shorter);
            LookUpWord();
        }
        // Nothing found: the word keeps the text it came with.
        if (Meanings.Count() == 0) {
            SetText(initialText);
            unknownEnd_.Keep(initialText, CapitalFlag);
        }
        return Outcome::Done;
    }

    // 13: leading marks belong to the spacing.
    std::size_t marks = 0;
    while (marks < s.size() && !IsWordChar(s[marks])) ++marks;
    if (marks == s.size()) return Outcome::Done;
    Spacing().Before += s.substr(0, marks);
    StartPos += static_cast<int>(marks);
    return RestartWith(s.substr(marks)) ? Outcome::Again : Outcome::Done;
}

void TWypSlowoPl::splitAtSlash(std::size_t at) {
    const std::string s = Text;
    const int p = static_cast<int>(at) + 1;
    const int oldEnd = EndPos;
    std::string heldAfter = std::move(Spacing().After);
    Spacing().After = "/";
    EndPos = StartPos + p - 1;
    // The left part holds no slash, so its analysis does not come back here.
    SetSourceText(s.substr(0, at));
    if (at + 1 < s.size() && Owner) {
        Owner->AddToken(s.substr(at + 1), "", heldAfter, u"", false, StartPos + p, oldEnd, WordFlags{});
    }
    markSplitCompound();
}

void TWypSlowoPl::splitAtHyphen(std::size_t at) {
    const std::string s = Text;
    const int p = static_cast<int>(at) + 1;
    const int oldEnd = EndPos;
    std::string heldAfter = std::move(Spacing().After);
    Spacing().After.clear();

    if (at + 1 == s.size()) {
        // The left part holds no hyphen, so its analysis does not come back
        // here.
        SetSourceText(s.substr(0, at));
        if (Owner) Owner->AddToken("-", " ", heldAfter, u"", false, 0, 0, WordFlags{});
        return;
    }

    // Known written together, or with a blank: the word stays one word, with
    // the spacing it had.
    for (char joint : {'\0', ' '}) {
        std::string joined = s;
        if (joint == '\0') {
            joined.erase(at, 1);
        } else {
            joined[at] = joint;
        }
        SetWordText(joined);
        if (LookUpWord()) {
            Spacing().After = std::move(heldAfter);
            return;
        }
    }
    SetWordText(s);

    const std::string left = s.substr(0, at);
    std::string adjective = left;
    if (ApplySuffixRules(left, kCompoundFirstPart, adjective, false)) {
        SetSourceText(adjective);
        if (ChooseMeaningOfClass(WordClass::Adjective)) {
            // The adjective's meaning stays with the form the text wrote.
            SetWordText(left);
        } else {
            SetSourceText(left);
        }
    } else {
        SetSourceText(left);
    }
    if (Owner) {
        Owner->AddToken("-", "", "", u"", false, 0, 0, WordFlags{});
        Owner->GetWord(Owner->Count() - 1).Translate = false;
        Owner->AddToken(s.substr(at + 1), "", heldAfter, u"", false, StartPos + p, oldEnd, WordFlags{});
    }
    EndPos = StartPos + p - 1;
    markSplitCompound();
}

// ---------------------------------------------------------------------------

TWypSlowaPl::TWypSlowaPl(TWypowiedzeniePl* owner) : TTypedWypSlowa(owner) {}
