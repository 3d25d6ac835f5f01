/*
 * Turns a help request into a file and a topic and passes the file to the caller's opener; two
 * small helpers place controls and choose texts. ShowHelp lets DecideHelp choose, giving it a
 * check of the program folder. HtmlHelpAvailable answers false, so ThroughLibrary stays false and
 * the opener is used.
 */
#include "untHtmlHelp.h"

#include <filesystem>

#include "untStaleApp.h"
#include "untUtils.h"

bool HtmlHelpAvailable() { return false; }

int HtmlHelp(void*, const std::string&, int, int) { return 0; }

HelpRequest DecideHelp(const std::string& helpFile, int context, bool useActiveControl,
                       const HelpContextChain& chain, const std::string& altFile, bool preferAlt,
                       const std::function<bool(const std::string&)>& fileExists) {
    HelpRequest request{helpFile, context, false};
    // An empty altFile or an empty fileExists function keeps helpFile.
    if (preferAlt && !altFile.empty() && fileExists && fileExists(altFile)) request.File = altFile;
    if (useActiveControl) {
        // The first non-zero entry ends the search even when it is negative: {0, 1200, 5} gives
        // 1200, while {0, -3, 1200}, {0, 0} and an empty chain give 1.
        int found = 0;
        for (int c : chain) {
            if (c != 0) {
                found = c;
                break;
            }
        }
        request.Context = found <= 0 ? 1 : found;
    }
    request.ThroughLibrary = HtmlHelpAvailable() && request.Context >= 1000;
    return request;
}

void ShowHelp(const std::string& helpFile, int context, bool useActiveControl, const HelpContextChain& chain,
              const std::string& altFile, bool preferAlt, const OpenFileFunction& open) {
    const std::string folder = AppFolder();
    const HelpRequest request = DecideHelp(helpFile, context, useActiveControl, chain, altFile, preferAlt,
                                           [&](const std::string& name) {
                                               std::error_code ec;
                                               // The error_code form does not throw; a failed check
                                               // counts as a missing file.
                                               return std::filesystem::exists(folder + name, ec);
                                           });
    if (request.ThroughLibrary) {
        HtmlHelp(nullptr, request.File, 15, request.Context);
        return;
    }
    if (!open) return;
    // The working folder is the program folder without its trailing slash.
    std::string work = folder;
    if (!work.empty() && work.back() == '/') work.pop_back();
    // Joining needs the trailing slash of folder, so it uses folder and not work. An absolute name
    // is passed on unchanged.
    const bool relative = !request.File.empty() && request.File.front() != '/';
    open(relative ? folder + request.File : request.File, work);
}

int PlaceBelowControl(int groupBoxTop, int controlTop, int controlHeight, bool controlVisible, ControlKind kind) {
    // For example, a visible check box at 40 with height 17 gives 40 + 17 + 20 = 77; hidden, it
    // gives 40.
    if (!controlVisible) return controlTop;
    switch (kind) {
        case ControlKind::GroupBox:
        case ControlKind::RadioGroup: return controlTop + controlHeight + 8;
        case ControlKind::CheckBox: return controlTop + controlHeight + 20;
        case ControlKind::ComboBox: return controlTop + controlHeight + 24;
        default: return groupBoxTop;
    }
}

void SelectTextForLanguage(std::uint8_t lang, bool, const std::u16string& foreignText, std::u16string& res,
                           const std::u16string& otherText) {
    res = lang == ForeignLang ? foreignText : otherText;
}
