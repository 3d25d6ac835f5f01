#pragma once

// Help and the small interface services the windows share: opening the help
// file, the placement of group boxes below a control, and the choice of a
// text by language.  The help library of the original platform is never
// present here, so help always goes through the desktop's viewer.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The help library's entry; always absent on this platform.
bool HtmlHelpAvailable();
int HtmlHelp(void* window, const std::string& file, int command, int data);

// The help contexts from the active control up through its parents (the
// active window when no control is active); 0 where a control has none.
using HelpContextChain = std::vector<int>;
// Opens a file with the desktop's viewer, from a working folder.
using OpenFileFunction = std::function<void(const std::string& file, const std::string& folder)>;

struct HelpRequest {
    std::string File;     // what is opened
    int Context = 0;      // the topic asked for
    bool ThroughLibrary;  // the help library would show the topic
};

// Decides what help shows: the alternative file when preferred and present
// in the program folder, the context of the first control up the chain that
// has one (at least 1), the library for contexts from 1000 when it is there,
// else the file through the desktop.  FileExists tells whether a file of the
// program folder exists.
HelpRequest DecideHelp(const std::string& helpFile, int context, bool useActiveControl,
                       const HelpContextChain& chain, const std::string& altFile, bool preferAlt,
                       const std::function<bool(const std::string&)>& fileExists);

// Shows help as DecideHelp says, opening the file from the program folder.
void ShowHelp(const std::string& helpFile, int context, bool useActiveControl, const HelpContextChain& chain,
              const std::string& altFile, bool preferAlt, const OpenFileFunction& open);

// The kinds of the windows' controls; PlaceBelowControl tells group boxes,
// radio groups, check boxes and combo boxes apart.
enum class ControlKind {
    GroupBox,
    RadioGroup,    // a group box of radio buttons in columns
    CheckBox,
    ComboBox,      // a drop-down list
    PageControl,   // a set of pages with tabs
    Page,          // one page of a page control (its caption is the tab's)
    Frame,         // a panel that groups controls of its own
    Label,
    CheckListBox,  // a list of items with ticks, in columns
    Button,
    Edit,
    Image,
    Bevel,         // a line
    Other,
};

// The top of a group box placed below a control: the control's top when it
// is hidden; below it with a gap of 8 (group boxes), 20 (check boxes) or 24
// (combo boxes); unchanged below any other kind.
int PlaceBelowControl(int groupBoxTop, int controlTop, int controlHeight, bool controlVisible, ControlKind kind);

// The text for Lang: ForeignText for the product's foreign language, else
// OtherText.
void SelectTextForLanguage(std::uint8_t lang, bool force, const std::u16string& foreignText, std::u16string& res,
                           const std::u16string& otherText);
