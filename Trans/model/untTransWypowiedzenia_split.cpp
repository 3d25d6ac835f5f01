// The text splitter: utterances, tokens and their spacing.
//
// The text is worked on in one buffer for the whole call, bracketed text
// included: a nested split works on a range of the same buffer, and every
// forward search that could be repeated from many positions (the next
// letter, the next closing bracket, the end of an entity) remembers its last
// answer, so a page's long runs of marks or brackets cost linear time.

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <optional>

#include "untCharSets.h"
#include "untCodePage.h"
#include "untEngineSettings.h"
#include "untStaleApp.h"
#include "untTransWypowiedzenia.h"
#include "untWordLists.h"

namespace {

// Left and right single quotation marks and the grave accent, read as the
// apostrophe.
constexpr char kLeftSingleQuote = static_cast<char>(0x91);
constexpr char kRightSingleQuote = static_cast<char>(0x92);
constexpr char kGraveAccent = '`';

// Spanish opening exclamation and question marks: spacing, never letters.
constexpr char kInvertedExclamation = static_cast<char>(0xA1);
constexpr char kInvertedQuestion = static_cast<char>(0xBF);

// Characters that end the gap between tokens (beside the letters).
constexpr std::string_view kGapStops = "!\"',-.0123456789:;?@";
// Characters a token is made of (beside letters and digits).
constexpr std::string_view kTokenMarks = "\"',-./:@_";
// Marks that end an utterance.
constexpr std::string_view kEndMarks = "!.:;?";
// Marks after which the next utterance starts a sentence.
constexpr std::string_view kSentenceEndMarks = "!.:?";
// The end marks moved off the last word.
constexpr std::string_view kTrailingMarks = "!-.:;?";
// Schemes of a web address whose colon stays in the token.
constexpr std::string_view kUrlSchemes = "ftp,http";

// The mark sets are a few bytes each and asked of nearly every byte of the
// text: compared in place, where a library search costs more to start than
// to run.
bool isIn(char ch, std::string_view chars) {
    return std::find(chars.begin(), chars.end(), ch) != chars.end();
}
bool isQuote(char ch) { return ch == '"' || ch == '\''; }
bool isCommaOrDash(std::string_view text) { return text.size() == 1 && IsCommaOrHyphen(text[0]); }

// The first position at or after From whose byte satisfies a test, or the
// buffer's end; the last answer is kept, so a walk whose starting points
// only grow scans every byte once.
template <class Test>
class NextFinder {
public:
    NextFinder(std::string_view text, Test test) : text_(text), test_(test) {}

    std::size_t from(std::size_t start) {
        if (!known_ || start < start_ || start > found_) {
            // On a local: a store to a member could alias the text's bounds.
            const std::string_view text = text_;
            std::size_t at = start;
            while (at < text.size() && !test_(text[at])) ++at;
            found_ = at;
            known_ = true;
        }
        start_ = start;
        return found_;
    }

private:
    std::string_view text_;
    Test test_;
    bool known_ = false;
    std::size_t start_ = 0;
    std::size_t found_ = 0;
};

// The tests of the forward searches, each its own type, so that a search
// runs its test in place instead of through a pointer at every byte.
struct LetterTest {
    bool operator()(char ch) const { return IsLetterChar(ch); }
};
struct EntityEndTest {
    bool operator()(char ch) const { return ch == ';' || ch == ' '; }
};
struct ByteTest {
    char byte;
    bool operator()(char ch) const { return ch == byte; }
};

}  // namespace

// What carries over from one utterance of a range to the next.
struct TWypowiedzenia::SplitState {
    bool nextStartsSentence = false;
    bool pendingCommaQuote = false;
    bool pendingDash = false;
    char awaited = 0;
};

// What one outermost SplitText shares with its nested splits.
struct TWypowiedzenia::SplitContext {
    SplitContext(std::string_view source, std::u16string_view wideSource, int startOffset)
        : text(source), wide(wideSource), offset(startOffset) {
        // Every byte is written back, the quote or itself: a loop without a
        // branch, which the compiler runs many bytes at a time.
        for (char& ch : text) {
            const bool quote = ch == kLeftSingleQuote || ch == kRightSingleQuote || ch == kGraveAccent;
            ch = quote ? '\'' : ch;
        }
    }

    std::string text;
    std::u16string_view wide;
    int offset;
    bool usesSentenceDictionary = EngineSettings().UzywajArchiwum;
    // Receives the outermost utterances; none: they stay in the list.
    const TUtteranceSink* sink = nullptr;
    // An outermost utterance that ends at or after this position, or whose
    // cutting looked that far, depends on text after the buffer; npos when
    // the buffer holds the whole text.
    std::size_t safeEnd = std::numeric_limits<std::size_t>::max();
    // The farthest position the forward searches of the current outermost
    // utterance answered.
    std::size_t reach = 0;

    std::size_t noteReach(std::size_t at) {
        reach = std::max(reach, at);
        return at;
    }

    NextFinder<LetterTest> letter{text, LetterTest{}};
    NextFinder<EntityEndTest> entityEnd{text, EntityEndTest{}};
    NextFinder<ByteTest> closeParen{text, ByteTest{')'}};
    NextFinder<ByteTest> closeAngle{text, ByteTest{'>'}};
    NextFinder<ByteTest> closeSquare{text, ByteTest{']'}};

    std::size_t nextCloser(char closer, std::size_t start) {
        switch (closer) {
            case ')':
                return noteReach(closeParen.from(start));
            case '>':
                return noteReach(closeAngle.from(start));
            default:
                return noteReach(closeSquare.from(start));
        }
    }

    // A view of the wide text, which outlives every word the split adds:
    // the word copies what it keeps.
    std::u16string_view wideAt(std::size_t start, std::size_t length) const {
        if (start >= wide.size()) return {};
        return wide.substr(start, length);
    }
};

// The splitting of one range: the utterances of one SplitText call.
class TWypowiedzenia::Splitter {
public:
    Splitter(TWypowiedzenia& list, SplitContext& context, std::size_t begin, std::size_t end,
             int depth)
        : list_(list), context_(context), text_(context.text), begin_(begin), end_(end),
          depth_(depth) {}

    // Where a run stopped, and the state at that point.
    struct Outcome {
        std::size_t stoppedAt;
        bool sinkStopped;
        SplitState state;
    };

    Outcome run(bool startsSentence) {
        SplitState start;
        start.nextStartsSentence = startsSentence;
        return run(start);
    }

    Outcome run(const SplitState& start) {
        setState(start);
        std::size_t position = begin_;
        while (position < end_) {
            const SplitState before = state();
            const int index = list_.AddNew();
            if (index < 0) return {end_, false, state()};
            if (depth_ == 0) context_.reach = 0;
            utterance_ = list_.Current();
            words_ = &utterance_->GetWords();
            utterance_->ContinuesAfterDash = pendingDash_;
            utterance_->StartsAfterCommaQuote = pendingCommaQuote_;
            pendingDash_ = false;
            pendingCommaQuote_ = false;
            capital_ = nextStartsSentence_;
            restStart_ = position;
            utterance_->StartOffset = offsetOf(position);
            p_ = position;
            const std::size_t last = collect();
            close(last);
            if (depth_ == 0 && (last + 1 > context_.safeEnd || context_.reach > context_.safeEnd)) {
                // Cut on text the buffer does not hold whole: it is cut
                // again once more has been read.
                list_.Delete(index);
                return {position, false, before};
            }
            position = last + 1;
            if (depth_ == 0 && context_.sink && !(*context_.sink)(*utterance_))
                return {position, true, state()};
        }
        return {end_, false, state()};
    }

private:
    SplitState state() const {
        return {nextStartsSentence_, pendingCommaQuote_, pendingDash_, awaited_};
    }
    void setState(const SplitState& s) {
        nextStartsSentence_ = s.nextStartsSentence;
        pendingCommaQuote_ = s.pendingCommaQuote;
        pendingDash_ = s.pendingDash;
        awaited_ = s.awaited;
    }

    int offsetOf(std::size_t index) const { return context_.offset + static_cast<int>(index); }
    std::string_view rest(std::size_t from) const { return text_.substr(from, end_ - from); }
    bool startsWith(std::size_t at, std::string_view s) const {
        return at <= end_ && rest(at).starts_with(s);
    }
    bool hasWords() const { return words_->Count() > 0; }
    TCustomWypSlowo& lastWord() { return words_->GetWord(words_->Count() - 1); }

    bool isGapLetter(char ch) const {
        if (!IsLetterChar(ch)) return false;
        return list_.SourceLanguage != kSpanishLangIndex ||
               (ch != kInvertedExclamation && ch != kInvertedQuestion);
    }

    // The position of the next letter at or after Start; end_ when none.
    std::size_t nextLetter(std::size_t start) {
        return start >= end_ ? end_ : std::min(context_.noteReach(context_.letter.from(start)), end_);
    }

    // A stored sentence at P: the utterance becomes that sentence; the
    // position of its last character.
    std::optional<std::size_t> matchSentence(bool normaliseSource) {
        if (!context_.usesSentenceDictionary || hasWords()) return std::nullopt;
        std::string translation;
        const int length = list_.MatchSentenceDictionary(rest(p_), translation);
        if (length <= 0) return std::nullopt;
        const std::string_view source = text_.substr(p_, static_cast<std::size_t>(length));
        utterance_->IsArchiveHit = true;
        utterance_->ArchiveSource =
            normaliseSource ? NormalisePhrase(source) : std::string(source);
        utterance_->ArchiveTranslation = translation;
        nextStartsSentence_ = true;
        return p_ + static_cast<std::size_t>(length) - 1;
    }

    // Tokens until the utterance ends; the position of its last character.
    std::size_t collect() {
        for (;;) {
            before_.clear();
            while (p_ < end_ && text_[p_] == ' ') {
                before_ += ' ';
                ++p_;
            }
            if (!hasWords() && startsWith(p_, "- ")) {
                before_ += "- ";
                p_ += 2;
            }
            if (auto last = matchSentence(false)) return *last;
            if (auto last = scanGapAndMarks()) return *last;
            if (auto last = takeToken()) return *last;
        }
    }

    // The gap before the next token, then a comma with a quote or an end
    // mark; the utterance's last character when it ends here.
    std::optional<std::size_t> scanGapAndMarks() {
        for (;;) {
            if (auto last = scanGap()) return last;
            if (p_ >= end_) return end_ - 1;
            const char ch = text_[p_];
            if (ch == ',' && p_ + 1 < end_ &&
                (isQuote(text_[p_ + 1]) ||
                 (text_[p_ + 1] == ' ' && p_ + 2 < end_ && isQuote(text_[p_ + 2])))) {
                pendingCommaQuote_ = true;
                const std::size_t letter = nextLetter(p_ + 1);
                nextStartsSentence_ = letter < end_ && IsUpperLetter(text_[letter]);
                before_ += ch;
                before_ += text_[p_ + 1];
                return p_ + 1;
            }
            const bool dashMark = ch == '-' && p_ > restStart_ && text_[p_ - 1] == ' ' &&
                                  p_ + 1 < end_ && text_[p_ + 1] == ' ';
            if (isIn(ch, kEndMarks) || dashMark) {
                before_ += ch;
                if (ch == '.') {
                    // A period before a small letter is no sentence end.
                    const std::size_t letter = nextLetter(p_ + 1);
                    if (letter < end_ && UpCaseCharCP1250(text_[letter]) != text_[letter]) {
                        ++p_;
                        continue;
                    }
                }
                nextStartsSentence_ = isIn(ch, kSentenceEndMarks);
                return p_;
            }
            return std::nullopt;
        }
    }

    // Spacing up to the next letter or mark that begins a token or ends the
    // utterance; the utterance's last character when it ends in the gap.
    std::optional<std::size_t> scanGap() {
        while (p_ < end_) {
            const char ch = text_[p_];
            if (isGapLetter(ch)) return std::nullopt;
            const bool doubleDash = startsWith(p_, "--");
            if (!doubleDash && isIn(ch, kGapStops)) return std::nullopt;
            if (awaited_ != 0 && ch == awaited_) {
                before_ += ch;
                awaited_ = 0;
                return p_;
            }
            if (ch == '(' || ch == '<' || ch == '[') {
                openBracket(ch);
            } else if (doubleDash) {
                if (hasWords()) {
                    nextStartsSentence_ = false;
                    pendingDash_ = true;
                    return p_ - 1;
                }
                utterance_->ContinuesAfterDash = true;
                capital_ = false;
                before_ += "--";
                p_ += 2;
            } else if (ch == '&') {
                const std::size_t stop = context_.noteReach(context_.entityEnd.from(p_ + 1));
                if (stop < end_ && text_[stop] == ';') {
                    before_.append(text_.substr(p_, stop - p_ + 1));
                    p_ = stop + 1;
                } else {
                    before_ += ch;
                    ++p_;
                }
            } else {
                before_ += ch;
                ++p_;
            }
        }
        return std::nullopt;
    }

    // Bracketed text after a word goes into that word's nested list;
    // otherwise the bracket is spacing and its closer will end the
    // utterance.
    void openBracket(char ch) {
        if (depth_ >= kMaxBracketDepth) {
            before_ += ch;
            ++p_;
            return;
        }
        awaited_ = ClosingBracket(ch);
        if (hasWords()) {
            const std::size_t closer = context_.nextCloser(awaited_, p_ + 1);
            if (closer < end_) {
                TCustomWypSlowo& word = lastWord();
                word.EnsureNested();
                word.Nested->split(context_, p_, closer + 1, false, depth_ + 1);
                awaited_ = 0;
                p_ = closer + 1;
                if (before_.find_first_not_of(' ') == std::string::npos) {
                    words_->GetSpacing(words_->Count() - 1).After += before_;
                    before_.clear();
                }
                return;
            }
        }
        before_ += ch;
        ++p_;
    }

    bool colonStaysInToken(std::size_t start, std::size_t at) const {
        return at > start && EndsWithAny(text_.substr(start, at - start), kUrlSchemes) &&
               at + 1 < end_ && text_[at + 1] != ' ';
    }

    bool commaStaysInToken(std::size_t start, std::size_t at) const {
        return at > start && IsDigitChar(text_[at - 1]) && at + 3 < end_ &&
               IsDigitChar(text_[at + 1]) && IsDigitChar(text_[at + 2]) &&
               IsDigitChar(text_[at + 3]);
    }

    // One token at P, handed to the word list; the utterance's last
    // character when a sentence ends after it.
    std::optional<std::size_t> takeToken() {
        if (text_[p_] == ',') {
            words_->AddToken(",", before_, "", context_.wideAt(p_, 1), false, offsetOf(p_),
                             offsetOf(p_ + 1), WordFlags{});
            ++p_;
            return std::nullopt;
        }
        if (auto last = matchSentence(true)) return *last;

        std::size_t start = p_;
        std::size_t stop = p_;
        // A phrase is held in its normal form; any other token is a view of
        // the text.
        std::string phrase;
        std::string_view token;
        std::u16string_view wideToken;
        if (const int length = list_.MatchMultiWordEntry(rest(p_), capital_, 1); length > 0) {
            stop = p_ + static_cast<std::size_t>(length);
            phrase = NormalisePhrase(text_.substr(start, stop - start));
            token = phrase;
        } else {
            bool matched = false;
            while (stop < end_ && !matched) {
                // The bulk of a token, none of the marks below, in one run
                // on locals.
                const char* const data = text_.data();
                const std::size_t end = end_;
                std::size_t bulk = stop;
                while (bulk < end && IsLetterOrDigit(data[bulk])) ++bulk;
                stop = bulk;
                if (stop >= end) break;
                const char ch = text_[stop];
                if (startsWith(stop, "--")) break;
                if (!isIn(ch, kTokenMarks)) break;
                if (ch == ':' && !colonStaysInToken(start, stop)) break;
                if (ch == ',' && !commaStaysInToken(start, stop)) break;
                ++stop;
                if (stop == start + 1 && (isQuote(ch) || ch == '/') && stop < end_ &&
                    IsLetterChar(text_[stop])) {
                    // A quote or slash before a phrase of the dictionary.
                    const int length = list_.MatchMultiWordEntry(rest(stop), capital_, 1);
                    if (length > 0) {
                        before_ += ch;
                        start = stop;
                        stop = start + static_cast<std::size_t>(length);
                        phrase = NormalisePhrase(text_.substr(start, stop - start));
                        token = phrase;
                        matched = true;
                    }
                }
            }
            // Every character that reaches here is one a token starts with;
            // should none be taken, it still goes on as a token of its own.
            if (stop == start) ++stop;
            if (!matched) {
                token = text_.substr(start, stop - start);
                wideToken = context_.wideAt(start, stop - start);
            }
        }

        const auto firstLetter = std::find_if(token.begin(), token.end(), IsLetterChar);
        if (firstLetter != token.end() && !IsUpperLetter(*firstLetter)) capital_ = false;
        words_->AddToken(token, before_, "", wideToken, capital_, offsetOf(start),
                         offsetOf(stop), WordFlags{});
        before_.clear();
        p_ = stop;

        if (token.ends_with(".") || token.ends_with(".'") || token.ends_with(".\"")) {
            TCustomWypSlowo& word = lastWord();
            const bool abbreviation =
                word.Text.ends_with(".") && !word.HasFlag(WordFlag::OrdinalPeriod);
            if (!abbreviation) {
                const std::size_t letter = nextLetter(stop + 1);
                if (letter >= end_ || IsUpperLetter(text_[letter])) {
                    nextStartsSentence_ = true;
                    return stop - 1;
                }
            }
        }
        if (hasWords() && !(isCommaOrDash(words_->GetWord(0).Text) && isCommaOrDash(lastWord().Text))) {
            capital_ = false;
        }
        return std::nullopt;
    }

    // Ends the utterance at its last character.
    void close(std::size_t last) {
        if (!before_.empty()) {
            if (hasWords()) {
                words_->GetSpacing(words_->Count() - 1).After += before_;
            } else {
                words_->Leading += before_;
            }
            before_.clear();
        }
        utterance_->EndOffset = offsetOf(last + 1);
        utterance_->EndsAtCommaQuote = pendingCommaQuote_;
        utterance_->SourceText = std::string(text_.substr(restStart_, last + 1 - restStart_));
        if (hasWords()) {
            std::string& after = words_->GetSpacing(words_->Count() - 1).After;
            const std::size_t keep = after.find_last_not_of(kTrailingMarks);
            const std::size_t cut = keep == std::string::npos ? 0 : keep + 1;
            words_->Trailing = after.substr(cut);
            after.erase(cut);
        }
        if (!utterance_->IsArchiveHit) utterance_->MatchSentenceMemory();
    }

    TWypowiedzenia& list_;
    SplitContext& context_;
    std::string_view text_;
    std::size_t begin_;
    std::size_t end_;
    int depth_;

    // State across the utterances of the range.
    bool nextStartsSentence_ = false;
    bool pendingCommaQuote_ = false;
    bool pendingDash_ = false;
    char awaited_ = 0;

    // The utterance being filled.
    TCustomWypowiedzenie* utterance_ = nullptr;
    TCustomWypSlowa* words_ = nullptr;
    std::size_t restStart_ = 0;
    std::size_t p_ = 0;
    std::string before_;
    bool capital_ = false;
};

void TWypowiedzenia::split(SplitContext& context, std::size_t begin, std::size_t end,
                           bool startsSentence, int depth) {
    Splitter(*this, context, begin, end, depth).run(startsSentence);
}

void TWypowiedzenia::SplitText(std::string_view text, std::u16string_view wideText,
                               bool startsSentence, int offset) {
    SplitContext context(text, wideText, offset);
    split(context, 0, context.text.size(), startsSentence, 0);
}

void TWypowiedzenia::SplitText(std::string_view text, std::u16string_view wideText,
                               bool startsSentence, int offset, const TUtteranceSink& sink) {
    SplitContext context(text, wideText, offset);
    context.sink = &sink;
    split(context, 0, context.text.size(), startsSentence, 0);
}

void TWypowiedzenia::SplitStream(const TWideTextReader& read, const TUtteranceSink& sink) {
    std::u16string wide;   // the text from the first utterance not yet handed on
    std::size_t base = 0;  // where Wide starts in the whole text
    bool ended = false;
    SplitState state;
    state.nextStartsSentence = true;
    std::size_t window = kStreamWindow;
    for (;;) {
        while (!ended && wide.size() < window) ended = !read(wide);
        if (wide.empty()) return;
        if (base + wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw std::length_error("text too long for its offsets");
        SplitContext context(WideToAnsi(wide, 1), wide, static_cast<int>(base));
        context.sink = &sink;
        if (!ended) context.safeEnd = wide.size() > kStreamMargin ? wide.size() - kStreamMargin : 0;
        const Splitter::Outcome outcome =
            Splitter(*this, context, 0, context.text.size(), 0).run(state);
        if (outcome.sinkStopped || ended) return;
        state = outcome.state;
        if (outcome.stoppedAt == 0) {
            // Not even the first utterance could be ended inside the
            // buffer: it is split again from its start with eight times as
            // much read.  A long one is cut again only a few times, and the
            // cuts before the last cost at most a seventh of the last one,
            // where doubling would cost as much again as the last cut.
            window = std::max(window, wide.size()) * 8;
            continue;
        }
        wide.erase(0, outcome.stoppedAt);
        base += outcome.stoppedAt;
        window = kStreamWindow;
    }
}

std::string TWypowiedzenia::NormalisePhrase(std::string_view text) {
    std::string phrase;
    phrase.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && i > 0 && text[i - 1] == ' ') continue;
        phrase += text[i];
    }
    return phrase;
}
