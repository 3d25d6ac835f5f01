/*
 * Keeps the main window's decisions apart from its drawing: which browser windows are listed,
 * which is selected, and what the translate action does and looks like. Browser events and
 * SetBusy(true) rebuild the rows; TranslateOrStop takes the selected row back to a live browser by
 * its id and hands its document to the translator. The translator's Busy flag steers translating,
 * switching direction and closing, and SetBusy(false) completes a close that had to wait. Captions
 * and titles are derived from the shared SourceLang, TargetLang and InterfaceLang.
 */
#include "untMainInternet.h"

#include "untFormControls.h"
#include "untHtmlHelp.h"
#include "untStaleApp.h"
#include "untTransTeksty.h"
#include "untUstawienia.h"
#include "untUtils.h"

namespace {

constexpr int kStopImage = 1;
constexpr int kUnreadablePageText = 1267;

std::u16string textW(int id) { return GetTextW(InterfaceLang, id, false); }

}  // namespace

std::u16string DisplayAddress(const std::u16string& url) {
    std::u16string out;
    out.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        // Near the end compare sees a shorter piece, which cannot match, so a trailing "%2" is
        // copied as it is. After a match the loop's own step adds the third character: "a%20b"
        // becomes "a b". Other escapes stay encoded.
        if (url.compare(i, 3, u"%20") == 0) {
            out += u' ';
            i += 2;
        } else {
            out += url[i];
        }
    }
    return out;
}

MainWindowLogic::MainWindowLogic(TTransUstawienia& settings, TTranslatorIE& translator,
                                 ShellWindowsFactory shellWindows)
    : settings_(settings), translator_(translator), factory_(std::move(shellWindows)) {
    // Gives the translate action its idle look from the start; closePending_ is still false here,
    // so nothing is saved or closed.
    SetBusy(false);
}

// Creates the collection on first need and answers whether it holds a window. A factory that
// throws or returns null is remembered in factoryFailed_ and not tried again. The callbacks
// capture this, so the object must stay in place while the collection can call them.
bool MainWindowLogic::ensureShellWindows() {
    if (!shellWindows_ && !factoryFailed_) {
        try {
            shellWindows_ = factory_ ? factory_() : nullptr;
        } catch (const std::exception&) {
            shellWindows_.reset();
        }
        if (!shellWindows_) {
            factoryFailed_ = true;  // no browser: the list stays empty
            return false;
        }
        auto changed = [this] {
            RefreshWindowList();
            if (OnRowsChanged) OnRowsChanged();
        };
        shellWindows_->OnWindowRegistered = changed;
        shellWindows_->OnWindowRevoked = changed;
        shellWindows_->OnWindowChanged = changed;
    }
    try {
        return shellWindows_ && shellWindows_->Count() > 0;
    } catch (const BrowserError&) {
        return false;
    }
}

void MainWindowLogic::RefreshWindowList() {
    // The selection is kept as a position, since the rows are cleared before they are read again.
    const int remembered = selected_;
    rows_.clear();
    selected_ = -1;
    if (ensureShellWindows()) {
        try {
            const int count = shellWindows_->Count();
            for (int i = 0; i < count; ++i) {
                auto window = shellWindows_->Item(i);
                // A skipped entry makes later row numbers differ from collection indexes, which is
                // why browserOfRow searches by id.
                if (!window) continue;
                rows_.push_back({window->Id(), window->LocationName(), DisplayAddress(window->LocationUrl())});
            }
        } catch (const BrowserError&) {
            // The rows read so far stay.
        }
    }
    const int count = static_cast<int>(rows_.size());
    // With row 4 remembered and three rows left, row 2 is selected; with nothing remembered, row
    // 0. An empty list leaves -1, so the next filled list starts at its first row.
    if (count > 0) selected_ = remembered < 0 ? 0 : remembered < count ? remembered : count - 1;
}

void MainWindowLogic::SelectRow(int row) {
    selected_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
}

// Searches the live collection, which may have changed since the rows were read; null means the
// window is no longer there. A BrowserError from the collection is not caught here and reaches
// TranslateOrStop's caller.
std::shared_ptr<IWebBrowser> MainWindowLogic::browserOfRow(int row) {
    if (!shellWindows_ || row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    const std::string& id = rows_[static_cast<std::size_t>(row)].Id;
    for (int i = 0; i < shellWindows_->Count(); ++i) {
        auto window = shellWindows_->Item(i);
        if (window && window->Id() == id) return window;
    }
    return nullptr;
}

void MainWindowLogic::TranslateOrStop() {
    // The same action starts and stops, so a running translation is cancelled before the selection
    // is looked at.
    if (translator_.Busy) {
        translator_.Cancel();
        return;
    }
    if (selected_ < 0) return;
    // The old documents are unhooked before SelectedBrowser is replaced. Both throws come before
    // translator_.Browser is set, so a failed start leaves the translator's browser as it was.
    translator_.UnhookDocuments();
    SelectedBrowser = browserOfRow(selected_);
    if (!SelectedBrowser) throw BrowserError("the browser window is gone");
    auto document = SelectedBrowser->Document();
    if (!document) throw BrowserError("the window shows no web page");
    translator_.Browser = SelectedBrowser;
    translator_.PopupLang = TargetLang;
    translator_.TranslateDocument(document);
}

void MainWindowLogic::SetBusy(bool busy) {
    if (busy) {
        translateLook_ = Look(111, kStopImage);
        RefreshWindowList();
    } else {
        translateLook_ = Look(1261, ActionImageIndex(SourceLang, TargetLang));
        // A close put off by CanClose is finished here. The flag is cleared first, so a
        // SetBusy(false) reached from CloseNow does not save and close again, and the settings are
        // saved before the window goes.
        if (closePending_) {
            closePending_ = false;
            settings_.SaveAll();
            if (CloseNow) CloseNow();
        }
    }
}

bool MainWindowLogic::SpanishSourceDown() const { return SourceLang == ForeignLang; }

void MainWindowLogic::SwitchDirectionTo(bool spanishSource, const NoteFunction& showNote,
                                        const std::function<void()>& closeNote) {
    if (translator_.Busy) return;
    if (spanishSource == SpanishSourceDown()) return;  // already this direction
    // Read once before the switch, so that opening and closing the note follow the same answer
    // even if switching changes the flag.
    const bool note = !settings_.BothDirectionsLoaded;
    if (note && showNote) showNote(settings_.CachedTextW(134));
    settings_.SwitchDirection();
    if (note && closeNote) closeNote();
    // The idle look depends on SourceLang and TargetLang, so it is rebuilt once the switch is
    // done.
    SetBusy(false);
}

bool MainWindowLogic::CanClose() {
    if (translator_.Busy) {
        translator_.Cancel();
        closePending_ = true;
        return false;
    }
    settings_.SaveAll();
    return true;
}

void MainWindowLogic::OptionsClosed() {
    if (!settings_.LanguageChangeRequested) return;
    // Toggles between two languages: from Polish to ForeignLang, and from anything else to Polish.
    settings_.SetInterfaceLanguage(InterfaceLang == kPolishLangIndex ? ForeignLang : kPolishLangIndex);
}

std::u16string MainWindowLogic::UnreadablePageMessage() const { return textW(kUnreadablePageText); }

namespace {

// The title of the running direction in Lang's column, with the version.
std::u16string directionTitle(std::uint8_t lang) {
    // The text id picks the direction while lang picks the language it is written in, so each
    // direction has a title in both languages.
    const int titleId = SourceLang == ForeignLang ? 1255 : 1260;
    return GetTextW(lang, titleId, false) + AnsiToWide(VersionText, lang, false);
}

}  // namespace

std::u16string MainWindowLogic::WindowCaption() const {
    // An interface language other than ForeignLang falls back to the Polish title.
    return directionTitle(InterfaceLang == ForeignLang ? ForeignLang : kPolishLangIndex);
}

std::string MainWindowLogic::ApplicationTitle() const {
    std::u16string title;
    // Both titles are built before the choice is made; the chosen one is then narrowed to 8 bits.
    SelectTextForLanguage(InterfaceLang, false, directionTitle(ForeignLang), title, directionTitle(kPolishLangIndex));
    return WideToAnsi(title, 1);
}

std::u16string MainWindowLogic::ColumnCaption(int column) const { return textW(column == 0 ? 1256 : 1257); }

ActionLook MainWindowLogic::Look(int textId, int image) const {
    ActionLook look;
    look.Caption = textW(textId);
    // The hint is the caption without its hot key mark, so the two cannot drift apart.
    look.Hint = WithoutHotKeyMark(look.Caption);
    look.Image = image;
    return look;
}

std::u16string MainWindowLogic::DirectionHint(bool spanishSource) const {
    const std::u16string& foreign = settings_.LanguageName(ForeignLang);
    const std::u16string& polish = settings_.LanguageName(0);
    // The order of the names gives the direction: true puts the foreign name before the arrow and
    // Polish after it, false the reverse.
    return WideFormatText(u"%s -> %s", {spanishSource ? foreign : polish, spanishSource ? polish : foreign},
                          true, InterfaceLang);
}
