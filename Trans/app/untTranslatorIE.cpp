/*
 * Translates a browser page in place, fragment by fragment, and afterwards offers a menu of other
 * translations for a double-clicked word. The title and the bodies go through runWorker, which
 * serves messages until the worker has finished, so clicks, Cancel and progress calls can arrive
 * mid-translation; Busy and CancelRequested cover that re-entry. Alternatives links the two
 * halves: it is lent to the workers and later searched for the clicked word. A double-click only
 * sets a flag; Idle then has the menu built, and AlternativeClick writes the choice into Range,
 * which the search left on the word.
 */
#include "untTranslatorIE.h"

#include <algorithm>
#include <cmath>

#include "untUtils.h"

namespace {

// True for an empty text too. The no-break space is tested apart because it lies above the control
// characters and the blank.
bool isBlankText(std::u16string_view s) {
    return std::all_of(s.begin(), s.end(), [](char16_t c) { return c <= 32 || c == u'\u00A0'; });
}

bool startsWithCrLf(std::u16string_view s) { return s.size() >= 2 && s[0] == u'\r' && s[1] == u'\n'; }
bool endsWithCrLf(std::u16string_view s) {
    return s.size() >= 2 && s[s.size() - 2] == u'\r' && s[s.size() - 1] == u'\n';
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && LowerCaseCP1250(a) == LowerCaseCP1250(b);
}

// Where a run of neighbouring letters ends the search for a context word.
bool isContextStop(char c) {
    // A comma is not a stop, so the context of "dom" in "dom, tu" is "tu", while in "dom. Tu" the
    // full stop ends the search and the context is empty.
    return c == '\n' || c == '\r' || c == '!' || c == '-' || c == '.' || c == ':' || c == ';' || c == '?';
}

// The context word after Pos in T: non-letters are skipped up to a stop;
// a letter starts the word, "-" stands for itself, any other stop gives "".
std::string rightContext(const std::string& t, std::size_t pos) {
    std::size_t k = pos;
    while (k < t.size() && !IsLetterChar(t[k]) && !isContextStop(t[k])) ++k;
    if (k >= t.size()) return {};
    if (t[k] == '-') return "-";
    if (!IsLetterChar(t[k])) return {};
    std::size_t end = k;
    while (end < t.size() && IsLetterChar(t[end])) ++end;
    return t.substr(k, end - k);
}

// The same before Pos (the token's first character): the letter run that
// ends where the backward scan stops.
std::string leftContext(const std::string& t, std::size_t pos) {
    // K stands one past the character being looked at, so the scan can end at 0 without the
    // unsigned index wrapping. For "jest dom" with Pos 5 it stops at 4 and the word is taken from
    // 0 to 4.
    std::size_t k = pos;
    while (k > 0 && !IsLetterChar(t[k - 1]) && !isContextStop(t[k - 1])) --k;
    if (k == 0) return {};
    const char c = t[k - 1];
    if (c == '-') return "-";
    if (!IsLetterChar(c)) return {};
    std::size_t start = k - 1;
    while (start > 0 && IsLetterChar(t[start - 1])) --start;
    return t.substr(start, k - start);
}

}  // namespace

bool THTMLDocumentEvents::OnClick() { return owner_.DocClick(); }
// The document goes along because a frame has a selection of its own, which the browser's top
// document would not give.
bool THTMLDocumentEvents::OnDblClick() { return owner_.DocDblClick(document_); }
bool THTMLDocumentEvents::OnContextMenu() { return owner_.DocContextMenu(); }

// The pump is kept by reference and must outlive this object; the three functions are owned.
TTranslatorIE::TTranslatorIE(IMessagePump& pump, WorkerFactory workers, PopupFactory popups,
                             MeaningsProvider meanings)
    : pump_(pump), workers_(std::move(workers)), popups_(std::move(popups)), meanings_(std::move(meanings)) {}

// The sinks refer back to this object, so they are disconnected before it goes.
TTranslatorIE::~TTranslatorIE() {
    UnhookDocuments();
    ClosePopup();
}

// The start and finish events come even for a null document. Busy is set before OnStarted, so a
// Cancel from that handler already counts, and it is down again before OnFinished.
void TTranslatorIE::TranslateDocument(const std::shared_ptr<IHtmlDocument>& document) {
    PopupRequested = false;
    Alternatives.Clear();
    RangeMin = 0;
    RangeMax = 1000;
    Busy = true;
    CancelRequested = false;
    if (OnStarted) OnStarted(this);
    Position = RangeMin;
    if (OnRange) OnRange(this, RangeMin, RangeMax, Position);
    if (document) {
        TranslateTitle(*document);
        TranslateFrame(document, RangeMin, RangeMax);
    }
    Position = RangeMax;
    if (OnProgress) OnProgress(this, RangeMin, RangeMax, RangeMax);
    Busy = false;
    CancelRequested = false;
    if (OnFinished) OnFinished(this);
}

// Runs one fragment to its end and returns only then, though messages are served meanwhile.
// Without a worker the result keeps its default error kind 2, so the callers leave the page as it
// was.
TTranslatorIE::WorkerResult TTranslatorIE::runWorker(const std::u16string& fragment, bool isBody) {
    FragmentRequest request;
    request.InputHtml = fragment;
    // A title is plain text: read through the HTML road, "&" would come
    // back as "&amp;" and "<" would open a tag.
    request.PlainText = !isBody;
    // All fragments of a page share this one table, which TranslateDocument clears once at the
    // start.
    request.Alternatives = &Alternatives;
    if (isBody)
        request.OnProgress = [this](void* sender, int min, int max, int pos) { ThreadProgress(sender, min, max, pos); };
    std::unique_ptr<IFragmentWorker> worker = workers_(std::move(request));
    WorkerResult result;
    if (!worker) return result;
    // A borrowed pointer through which Cancel reaches the worker during the pump; it is reset
    // before the worker is freed on return.
    Worker = worker.get();
    worker->Resume();
    pump_.ProcessMessagesUntil([&] { return worker->Finished(); });
    result.output = worker->OutputHtml();
    result.errorKind = worker->ErrorKind();
    Worker = nullptr;
    return result;
}

void TTranslatorIE::TranslateTitle(IHtmlDocument& document) {
    std::u16string title;
    try {
        title = document.Title();
    } catch (const BrowserError&) {
        return;  // a document that cannot be read keeps its title
    }
    const WorkerResult r = runWorker(title, false);
    // Cancel can have come while the worker ran; the title then stays untouched. A body differs:
    // it is written back whenever the error kind is 0, cancelled or not.
    if (CancelRequested || r.errorKind != 0) return;
    try {
        document.SetTitle(r.output);
    } catch (const BrowserError&) {
    }
}

// Low and High are this document's share of the progress range. A browser error ends only this
// document's part, since each recursive call catches its own.
void TTranslatorIE::TranslateFrame(const std::shared_ptr<IHtmlDocument>& document, int low, int high) {
    if (OnProgress) OnProgress(this, RangeMin, RangeMax, std::clamp(low, RangeMin, RangeMax));
    if (CancelRequested) return;
    try {
        auto body = document->Body();
        // A frameset is known by its element, whatever its markup looks like.
        if (WideUpperCase(body->TagName()) != u"FRAMESET") {
            // The sink is stored first because the document gets a bare pointer to it. If
            // connecting fails, the body is still translated, only without click events.
            Sinks.push_back(std::make_unique<THTMLDocumentEvents>(*this, document));
            try {
                document->ConnectEvents(Sinks.back().get());
            } catch (const BrowserError&) {
            }
            const WorkerResult r = runWorker(body->InnerHtml(), true);
            if (r.errorKind == 0) {
                try {
                    body->SetInnerHtml(r.output);
                } catch (const BrowserError&) {
                }
            }
        }
        const int frames = document->FramesLength();
        if (frames > 0) {
            // Whole-number shares: 0..1000 over 3 frames gives 333 each, so the last ends at 999
            // and the closing call reports 1000. The clamps matter when there are more embeddings
            // than frames: with 2 frames a third embedding would get 1000..1500.
            const int share = (high - low) / frames;
            const auto embedded = document->Embeddings();
            for (std::size_t k = 0; k < embedded.size(); ++k) {
                if (!embedded[k]) continue;
                std::shared_ptr<IHtmlDocument> frameDocument;
                try {
                    frameDocument = embedded[k]->Document();
                } catch (const BrowserError&) {
                    continue;
                }
                if (!frameDocument) continue;
                const int kk = static_cast<int>(k);
                TranslateFrame(frameDocument, low + share * kk, low + share * (kk + 1));
            }
        }
    } catch (const BrowserError&) {
    }
    if (OnProgress) OnProgress(this, RangeMin, RangeMax, std::clamp(high, RangeMin, RangeMax));
}

// Between fragments there is no worker and the flag alone counts: TranslateFrame tests it on
// entry. A running worker is only asked to stop; runWorker still waits until it has finished.
void TTranslatorIE::Cancel() {
    if (!Busy || CancelRequested) return;
    CancelRequested = true;
    if (Worker) Worker->Terminate();
}

void TTranslatorIE::ThreadProgress(void*, int min, int max, int position) {
    // An empty range would divide by zero, so the last position is reported again. From 0..16,
    // position 1 gives 62.5, rounded to 62, and position 3 gives 187.5, rounded to 188.
    if (min < max) {
        // Every body's lines are mapped onto the whole range; halves round to even.
        Position = static_cast<int>(std::nearbyint(static_cast<double>(position) / (max - min) *
                                                   (RangeMax - RangeMin)));
    }
    if (OnProgress) OnProgress(this, RangeMin, RangeMax, Position);
}

bool TTranslatorIE::DocClick() {
    ClosePopup();
    return true;
}

// Only notes the request. The shared pointer keeps the clicked document alive until the menu is
// built.
bool TTranslatorIE::DocDblClick(const std::shared_ptr<IHtmlDocument>& document) {
    ClosePopup();
    PopupRequested = true;
    clickedDocument_ = document;
    return true;
}

bool TTranslatorIE::DocContextMenu() {
    ClosePopup();
    return true;
}

void TTranslatorIE::ClosePopup() { Popup.reset(); }

// Each failure is caught by itself, so one vanished page does not keep the others connected. The
// sinks are freed only after the loop, as the documents hold bare pointers to them.
void TTranslatorIE::UnhookDocuments() {
    for (auto& sink : Sinks) {
        try {
            sink->Document()->DisconnectEvents(sink.get());
        } catch (const BrowserError&) {
        }
    }
    Sinks.clear();
}

void TTranslatorIE::Idle() {
    // While Busy the request is kept, not dropped: a double-click during a translation gets its
    // menu at the first idle moment after it.
    if (Busy || !PopupRequested) return;
    PopupRequested = false;
    ShowAlternatives();
}

void TTranslatorIE::ShowAlternatives() {
    MatchedIndex = -1;
    ClickedWord.clear();
    if (Busy || !Browser) return;
    ClosePopup();
    captions_.clear();
    try {
        std::shared_ptr<IHtmlDocument> document = clickedDocument_;
        if (!document) document = Browser->Document();
        if (!document) return;
        Popup = popups_ ? popups_() : nullptr;
        if (!Popup) return;
        if (Alternatives.Count() > 0) showAlternativesIn(*document);
        // Items are added in the order of captions_, so an item's index is also its caption's
        // index in AlternativeClick.
        for (const auto& caption : captions_) Popup->AddItem(AnsiToWide(caption, PopupLang, true));
        // The first caption is the clicked word itself, so a single item means there is nothing
        // else to offer.
        if (Popup->ItemCount() > 1) Popup->Popup();
    } catch (const BrowserError&) {
        // The page went away or changed under the menu: no menu.
    }
}

// Finds the selected word's place in its element's text, looks it up by word and neighbours, sets
// Range over what a choice would replace and fills the captions. Returning early leaves the
// captions empty, and so no menu.
void TTranslatorIE::showAlternativesIn(IHtmlDocument& document) {
    try {
        Range = document.SelectionRange();
    } catch (const BrowserError&) {
        return;
    }
    ClickedWord = WideToAnsi(Range->Text());

    // Take the words around the selection to find where it stands, then
    // come back to the selection by the lengths gained.
    Range->MoveStart(RangeUnit::Word, -1);
    if (startsWithCrLf(Range->Text())) Range->MoveStart(RangeUnit::Word, 1);
    const std::string s = WideToAnsi(Range->Text());
    Range->MoveEnd(RangeUnit::Word, 1);
    if (endsWithCrLf(Range->Text())) Range->MoveEnd(RangeUnit::Word, -1);
    const std::string e = WideToAnsi(Range->Text());
    // Byte lengths serve as character moves, which relies on one byte per UTF-16 unit. With "dom"
    // selected, s "jest dom" and e "jest dom tu", the offset is 8 - 3 = 5 and the tail 11 - 8 = 3;
    // moving by them brings the range back to "dom".
    const long long offset = static_cast<long long>(s.size()) - static_cast<long long>(ClickedWord.size());
    if (offset > 0) Range->MoveStart(RangeUnit::Character, static_cast<int>(offset));
    const long long tail = static_cast<long long>(e.size()) - static_cast<long long>(s.size());
    if (tail > 0) Range->MoveEnd(RangeUnit::Character, -static_cast<int>(tail));

    // Blanks around the word are not part of it.
    for (std::u16string t = Range->Text(); !t.empty() && (t.front() <= 32 || t.front() == u'\u00A0');
         t = Range->Text())
        if (Range->MoveStart(RangeUnit::Character, 1) == 0) break;
    // A move of 0 ends the loop; without that test a range that cannot shrink would keep it
    // running forever.
    for (std::u16string t = Range->Text(); !t.empty() && (t.back() <= 32 || t.back() == u'\u00A0');
         t = Range->Text())
        if (Range->MoveEnd(RangeUnit::Character, -1) == 0) break;
    const std::u16string clicked = Range->Text();
    ClickedWord = WideToAnsi(clicked);
    if (isBlankText(clicked)) return;

    // The word in its context text: the token is the run of letters there.
    std::string t = WideToAnsi(Range->ParentElement()->InnerText());
    // When the element's text does not hold e, e itself serves as the context text. In "to jest
    // dom tu", "jest dom tu" is found at 3, so the word starts at 3 + 5 = 8.
    if (t.find(e) == std::string::npos) t = e;
    const std::size_t p = t.find(e);
    if (p == std::string::npos) return;
    const std::size_t wordStart = std::min(t.size(), p + static_cast<std::size_t>(std::max<long long>(offset, 0)));
    std::size_t tokenStart = wordStart, tokenEnd = wordStart;
    while (tokenStart > 0 && IsLetterChar(t[tokenStart - 1])) --tokenStart;
    while (tokenEnd < t.size() && IsLetterChar(t[tokenEnd])) ++tokenEnd;
    const std::string token = t.substr(tokenStart, tokenEnd - tokenStart);

    const int first = token.empty() ? -1 : Alternatives.FindFirst(token);
    if (first < 0) return;
    // The key must equal the stored context exactly: "jest,tu" for "dom" in "to jest dom tu", and
    // ",tu" if nothing stood before it.
    const std::string context = leftContext(t, tokenStart) + "," + rightContext(t, tokenEnd);
    std::vector<std::string> sources;
    std::size_t spanStart = tokenStart, spanEnd = tokenEnd;
    // Relies on entries of the same word standing next to each other. Entries without a whole
    // translation add their source, sorted and without duplicates; one with a whole translation
    // replaces all sources gathered so far.
    for (int i = first; i < Alternatives.Count() && Alternatives.At(i).Word == token; ++i) {
        const TAltEntry& entry = Alternatives.At(i);
        if (entry.Context != context) continue;
        const std::string& whole = entry.Translation;
        if (!whole.empty()) {
            // A word translated as several tokens counts only where all of
            // them still stand together in the page.
            const std::size_t inWhole = whole.find(token);
            // The second test keeps the unsigned subtraction below from wrapping. In "on jest w
            // domu", the token "domu" at 10 and the whole "w domu" give 10 - 2 = 8, so the span is
            // 8 to 14.
            if (inWhole == std::string::npos || inWhole > tokenStart) continue;
            const std::size_t wholeStart = tokenStart - inWhole;
            if (t.compare(wholeStart, whole.size(), whole) != 0) continue;
            sources = {entry.Source};
            spanStart = wholeStart;
            spanEnd = wholeStart + whole.size();
        } else {
            const std::string& source = entry.Source;
            if (std::none_of(sources.begin(), sources.end(),
                             [&](const std::string& x) { return equalIgnoringCase(x, source); })) {
                sources.insert(std::upper_bound(sources.begin(), sources.end(), source,
                                                [](const std::string& a, const std::string& b) {
                                                    return LowerCaseCP1250(a) < LowerCaseCP1250(b);
                                                }),
                               source);
            }
        }
        // Reached only by accepted entries, so the last of them is the one AlternativeClick
        // copies.
        MatchedIndex = i;
    }
    // The span never starts after wordStart, so the first difference cannot wrap. The end can move
    // either way and is therefore computed signed: if "domu," was selected at 10, its end 15 goes
    // back by 1 to 14.
    const long long clickedEnd = static_cast<long long>(wordStart + ClickedWord.size());
    Range->MoveStart(RangeUnit::Character, -static_cast<int>(wordStart - spanStart));
    Range->MoveEnd(RangeUnit::Character, static_cast<int>(static_cast<long long>(spanEnd) - clickedEnd));
    Range->Select();

    if (sources.empty()) return;
    captions_.push_back(ClickedWord);
    for (const auto& source : sources)
        if (meanings_) CollectMeanings(meanings_(source));
}

void TTranslatorIE::CollectMeanings(const std::vector<std::string>& texts) {
    // The clicked word is already among the captions, so a text that differs from it only in case
    // is not offered again.
    const std::uint8_t kind = CaseKind(ClickedWord);
    for (const auto& text : texts) {
        if (text.empty() || text == "$") continue;
        const std::string caption = ApplyCaseKind(text, kind);
        if (std::any_of(captions_.begin(), captions_.end(),
                        [&](const std::string& c) { return equalIgnoringCase(c, caption); }))
            continue;
        captions_.push_back(caption);
    }
}

// Replaces the text under Range, which can be several words when a whole translation matched.
void TTranslatorIE::AlternativeClick(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(captions_.size()) || !Range) return;
    const std::string caption = captions_[static_cast<std::size_t>(itemIndex)];
    try {
        Range->SetText(AnsiToWide(caption, PopupLang, true));
    } catch (const BrowserError&) {
        return;
    }
    // The new word is entered with the old context and source, so that a later double-click on it
    // finds its alternatives too. This is skipped when writing to the page failed.
    if (MatchedIndex >= 0 && MatchedIndex < Alternatives.Count()) {
        // A copy of the matched entry: the insert can move it.
        const TAltEntry matched = Alternatives.At(MatchedIndex);
        Alternatives.Insert(caption, matched.Context, matched.Source, matched.Translation);
    }
}
