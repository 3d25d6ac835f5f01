#pragma once

// Helpers shared by the Spanish generation tests.

#include <string>
#include <string_view>

#include "untCodePage.h"

// Engine bytes as UTF-8, for readable failure messages.
inline std::string Readable(std::string_view engine) {
    return WideToUtf8(AnsiToWide(engine, 5, false));
}
