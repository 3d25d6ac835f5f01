#pragma once

// The page translator: translates the document shown in one browser window
// in place (its title, its body and, recursively, the documents of its
// frames), one worker per fragment while the user-interface thread keeps
// serving messages, with the progress mapped onto 0..1000.  After a
// double-click on a translated word it offers, at the next idle moment, a
// menu of the word's other translations; choosing one replaces the word.
// Everything here runs on the user-interface thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "untAlternatives.h"
#include "untBrowserInt.h"

// Serves the user-interface thread's messages until Done holds, so that the
// worker's synchronised calls run meanwhile.
class IMessagePump {
public:
    virtual ~IMessagePump() = default;
    virtual void ProcessMessagesUntil(const std::function<bool()>& done) = 0;
};

// One worker for one fragment, created suspended.
class IFragmentWorker {
public:
    virtual ~IFragmentWorker() = default;
    virtual void Resume() = 0;
    virtual void Terminate() = 0;
    virtual bool Finished() const = 0;
    virtual std::u16string OutputHtml() const = 0;
    virtual int ErrorKind() const = 0;  // 0 none, 1 out of memory, 2 any other error
};

using TTransProgressEvent = std::function<void(void* sender, int min, int max, int position)>;

struct FragmentRequest {
    std::u16string InputHtml;
    bool PlainText = false;             // a title: plain text, not HTML
    TAltLists* Alternatives = nullptr;  // borrowed by the worker, never freed by it
    TTransProgressEvent OnProgress;     // bodies only
};
using WorkerFactory = std::function<std::unique_ptr<IFragmentWorker>(FragmentRequest request)>;

// The alternatives menu as the window system shows it.
class IAltPopupMenu {
public:
    virtual ~IAltPopupMenu() = default;
    virtual void AddItem(const std::u16string& caption) = 0;
    virtual int ItemCount() const = 0;
    // Shows the menu at the mouse cursor; a chosen item comes back through
    // TTranslatorIE::AlternativeClick.
    virtual void Popup() = 0;
};
using PopupFactory = std::function<std::unique_ptr<IAltPopupMenu>()>;

// The dictionary texts of a source word for the menu, in order: the user
// dictionary's meanings, then those of its base forms' main entries (or of
// its own main entry when it has no base forms).
using MeaningsProvider = std::function<std::vector<std::string>(const std::string& sourceWord)>;

class TTranslatorIE;

// Listens to one translated document's click, double-click and
// context-menu events.
class THTMLDocumentEvents : public IDocumentEventSink {
public:
    THTMLDocumentEvents(TTranslatorIE& owner, std::shared_ptr<IHtmlDocument> document)
        : owner_(owner), document_(std::move(document)) {}
    bool OnClick() override;
    bool OnDblClick() override;
    bool OnContextMenu() override;
    const std::shared_ptr<IHtmlDocument>& Document() const { return document_; }

private:
    TTranslatorIE& owner_;
    std::shared_ptr<IHtmlDocument> document_;
};

class TTranslatorIE {
public:
    TTranslatorIE(IMessagePump& pump, WorkerFactory workers, PopupFactory popups,
                  MeaningsProvider meanings);
    ~TTranslatorIE();
    TTranslatorIE(const TTranslatorIE&) = delete;
    TTranslatorIE& operator=(const TTranslatorIE&) = delete;

    // The window whose document is translated; set before TranslateDocument.
    std::shared_ptr<IWebBrowser> Browser;
    // The code page (a Lang) of the menu's captions: the target language.
    std::uint8_t PopupLang = 0;

    std::shared_ptr<ITextRange> Range;
    TAltLists Alternatives;
    IFragmentWorker* Worker = nullptr;
    int RangeMin = 0, RangeMax = 1000, Position = 0;
    bool Busy = false;
    bool CancelRequested = false;
    std::function<void(void* sender)> OnStarted, OnFinished;
    TTransProgressEvent OnRange, OnProgress;
    std::vector<std::unique_ptr<THTMLDocumentEvents>> Sinks;
    bool PopupRequested = false;
    std::unique_ptr<IAltPopupMenu> Popup;
    int MatchedIndex = -1;
    std::string ClickedWord;

    void TranslateDocument(const std::shared_ptr<IHtmlDocument>& document);
    void TranslateTitle(IHtmlDocument& document);
    void TranslateFrame(const std::shared_ptr<IHtmlDocument>& document, int low, int high);
    void Cancel();
    void ThreadProgress(void* sender, int min, int max, int position);

    bool DocClick();
    bool DocDblClick(const std::shared_ptr<IHtmlDocument>& document);
    bool DocContextMenu();
    void ClosePopup();
    void UnhookDocuments();
    // The application's idle event.
    void Idle();
    void ShowAlternatives();
    void AlternativeClick(int itemIndex);

    // The menu's captions, in engine text, as last built (the clicked word first).
    const std::vector<std::string>& Captions() const { return captions_; }

private:
    struct WorkerResult {
        std::u16string output;
        int errorKind = 2;
    };
    WorkerResult runWorker(const std::u16string& fragment, bool isBody);
    // Adds the texts of Entry to the captions: in the clicked word's case
    // kind, skipping empty texts, "$" and texts already present.
    void CollectMeanings(const std::vector<std::string>& texts);
    void showAlternativesIn(IHtmlDocument& document);

    IMessagePump& pump_;
    WorkerFactory workers_;
    PopupFactory popups_;
    MeaningsProvider meanings_;
    std::shared_ptr<IHtmlDocument> clickedDocument_;
    std::vector<std::string> captions_;
};
