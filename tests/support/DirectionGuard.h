#pragma once

// Puts the direction (Mode and what SetMode derives from it) back as it was
// at the end of a test, whatever the test switched to.

#include <cstdint>

#include "untStaleApp.h"

class DirectionGuard {
public:
    DirectionGuard()
        : mode_(Mode), paired_(PairedMode), source_(SourceLang), target_(TargetLang),
          sourceCode_(SourceLangCode), targetCode_(TargetLangCode) {}
    ~DirectionGuard() {
        Mode = mode_;
        PairedMode = paired_;
        SourceLang = source_;
        TargetLang = target_;
        SourceLangCode = sourceCode_;
        TargetLangCode = targetCode_;
    }
    DirectionGuard(const DirectionGuard&) = delete;
    DirectionGuard& operator=(const DirectionGuard&) = delete;

private:
    int mode_, paired_;
    std::uint8_t source_, target_, sourceCode_, targetCode_;
};
