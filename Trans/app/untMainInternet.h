#pragma once

// What the main window decides, without the window: the list of browser
// windows and its selection, the busy state of the translate action, the
// translation of the selected window, the direction switch and the close
// while a translation runs.  The window shows what this class says and
// calls it from its handlers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "untBrowserInt.h"
#include "untTranslatorIE.h"

class TTransUstawienia;

struct WindowRow {
    std::string Id;  // the window's stable identity: rows can shift, ids do not
    std::u16string Name;
    std::u16string Address;
};

// The caption, hint and image of an action as the window shows it.
struct ActionLook {
    std::u16string Caption;
    std::u16string Hint;
    int Image = -1;
};

class MainWindowLogic {
public:
    // Creates the collection of browser windows on first use; may throw.
    using ShellWindowsFactory = std::function<std::unique_ptr<IShellWindows>()>;
    // Shows a note that stays while the caller works (closeNote closes it).
    using NoteFunction = std::function<void(const std::u16string& text)>;

    MainWindowLogic(TTransUstawienia& settings, TTranslatorIE& translator, ShellWindowsFactory shellWindows);

    // The window list ---------------------------------------------------------
    const std::vector<WindowRow>& Rows() const { return rows_; }
    int SelectedRow() const { return selected_; }
    // Rebuilds the rows; keeps the selected row when it is still there by
    // position, else selects the last row, or the first when none was.
    void RefreshWindowList();
    // The user selected a row (-1: none).
    void SelectRow(int row);
    bool ListEnabled() const { return !translator_.Busy; }

    // The translate action ----------------------------------------------------
    // Translates the selected row's window, or stops the running translation.
    // A window that shows no HTML document throws BrowserError.
    void TranslateOrStop();
    bool TranslateEnabled() const { return translator_.Busy || selected_ >= 0; }
    const ActionLook& TranslateLook() const { return translateLook_; }
    // The translator's start and end.
    void SetBusy(bool busy);

    // Direction ----------------------------------------------------------------
    // A direction button was clicked: Spanish source (true) or Polish source.
    // Nothing happens during a translation or for the current direction.
    void SwitchDirectionTo(bool spanishSource, const NoteFunction& showNote, const std::function<void()>& closeNote);
    bool SpanishSourceDown() const;

    // Closing ------------------------------------------------------------------
    // The window asks to close: during a translation the translation is
    // cancelled and the close waits for its end (CloseNow is then called);
    // otherwise the settings are saved and the close may go on.
    bool CanClose();
    std::function<void()> CloseNow;

    // The options dialog -------------------------------------------------------
    // The dialog has closed: when the user chose the other interface language
    // every window changes to it.
    void OptionsClosed();

    // Texts of the interface language -----------------------------------------
    // What the user is told when the selected window's page cannot be read.
    std::u16string UnreadablePageMessage() const;
    std::u16string WindowCaption() const;
    // The application's title (8-bit), from the title of the direction in
    // the interface language.
    std::string ApplicationTitle() const;
    std::u16string ColumnCaption(int column) const;
    ActionLook Look(int textId, int image) const;
    std::u16string DirectionHint(bool spanishSource) const;

    // Called by the window when the list of browser windows may have changed.
    std::function<void()> OnRowsChanged;

    IShellWindows* ShellWindows() const { return shellWindows_.get(); }
    std::shared_ptr<IWebBrowser> SelectedBrowser;

private:
    bool ensureShellWindows();
    std::shared_ptr<IWebBrowser> browserOfRow(int row);

    TTransUstawienia& settings_;
    TTranslatorIE& translator_;
    ShellWindowsFactory factory_;
    std::unique_ptr<IShellWindows> shellWindows_;
    bool factoryFailed_ = false;
    std::vector<WindowRow> rows_;
    int selected_ = -1;
    ActionLook translateLook_;
    bool closePending_ = false;
};

// "%20" shown as a blank.
std::u16string DisplayAddress(const std::u16string& url);
