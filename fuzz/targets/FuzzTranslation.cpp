// The translation roads: HTML through the worker, plain text in each
// direction, on the sample dictionaries.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "FuzzTargets.h"
#include "untAlternatives.h"
#include "untCodePage.h"
#include "untEngineSettings.h"
#include "untStaleApp.h"
#include "untTranslateText.h"
#include "untTranslatorThreadIE.h"
#include "untUstawienia.h"

namespace {

std::u16string wideOf(const std::uint8_t* data, std::size_t size) {
    return Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
}

std::size_t countOf(const std::u16string& text, char16_t ch) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), ch));
}

// The text road as trtext takes it: the text handed over in pieces (their
// length given by the input's size, so that pieces cut words, utterances
// and surrogate pairs in ever different places), the translation handed
// back as it comes.
int translateText(int mode, const std::uint8_t* data, std::size_t size) {
    FuzzDirection(mode);
    const TEngineSettingsScope scope(TakeEngineSettings(*Settings));
    const std::u16string text = wideOf(data, size);
    const std::size_t piece = size % 97 + 1;
    std::size_t read = 0;
    try {
        TranslateWideStream(
            [&](std::u16string& into) {
                const std::size_t count = std::min(piece, text.size() - read);
                into.append(text, read, count);
                read += count;
                return read < text.size();
            },
            [](std::u16string_view) {});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velquor fuzz: %s\n", e.what());
        FuzzCheck(false, "the text road ends without an error");
    }
    FuzzCheck(read == text.size(), "the text road reads the whole text");
    return 0;
}

}  // namespace

int FuzzHtml(const std::uint8_t* Data, std::size_t Size) {
    FuzzDirection(AppMode::SpanishToPolish);
    const std::u16string html = wideOf(Data, Size);
    TAltLists alternatives;
    const THtmlTranslation result = TranslateHtmlWithWorker(html, alternatives);
    FuzzCheck(result.ErrorKind == 0, "the worker ends without an error");
    // Text between tags stays text: the tags are copied as they are, and a
    // translated run writes '<' and '>' as entities (page text must not turn
    // into markup).  A '>' outside a tag is text, so it may become "&gt;".
    FuzzCheck(countOf(result.OutputHtml, u'<') == countOf(html, u'<'),
              "the translation holds the fragment's '<' and no other");
    FuzzCheck(countOf(result.OutputHtml, u'>') <= countOf(html, u'>'),
              "the translation holds no '>' but the fragment's");
    return 0;
}

int FuzzTextEs(const std::uint8_t* Data, std::size_t Size) {
    return translateText(AppMode::SpanishToPolish, Data, Size);
}

int FuzzTextPl(const std::uint8_t* Data, std::size_t Size) {
    return translateText(AppMode::PolishToSpanish, Data, Size);
}
