// trtext: the translation road without windows.
//
//   trtext [--transpl] [--data DIR] [--stored-settings] [--html] < text > translation
//
// Reads UTF-8 text on standard input and writes its translation in UTF-8 on
// standard output: Spanish to Polish, or Polish to Spanish with --transpl.
// The dictionaries come from DIR (default: the program's folder, where the
// build puts the sample dictionaries).  The settings are the defaults; with
// --stored-settings the user's stored settings of that direction are read,
// as the program reads them (they are never written).  With --html the
// input is an HTML fragment, translated by the program's translation worker
// as a page body is: tags and scripts stay, the text between them is
// translated.

#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "untCodePage.h"
#include "untEngineSettings.h"
#include "untStaleApp.h"
#include "untTranslateText.h"
#include "untTranslatorThreadIE.h"
#include "untUstawienia.h"

namespace {

int usage() {
    std::cerr << "usage: trtext [--transpl] [--data DIR] [--stored-settings] [--html] < text\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int mode = AppMode::SpanishToPolish;
    std::string folder;
    bool storedSettings = false;
    bool html = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--transpl") {
            mode = AppMode::PolishToSpanish;
        } else if (arg == "--data" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg == "--stored-settings") {
            storedSettings = true;
        } else if (arg == "--html") {
            html = true;
        } else {
            return usage();
        }
    }

    StartEngine();
    std::string error;
    if (!LoadDirection(mode, folder, storedSettings, error)) {
        std::cerr << "trtext: " << error << '\n';
        StopEngine();
        return 1;
    }
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::u16string translation;
    if (html) {
        TAltLists alternatives;
        const THtmlTranslation result = TranslateHtmlWithWorker(Utf8ToWide(input), alternatives);
        if (result.ErrorKind != 0) {
            std::cerr << "trtext: the translation failed"
                      << (result.ErrorKind == 1 ? " (out of memory)" : "") << '\n';
            StopEngine();
            return 1;
        }
        translation = result.OutputHtml;
    } else {
        const TEngineSettingsScope scope(TakeEngineSettings(*Settings));
        translation = TranslateWideText(Utf8ToWide(input));
    }
    std::cout << WideToUtf8(translation);
    StopEngine();
    return std::cout ? 0 : 1;
}
