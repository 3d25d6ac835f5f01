#pragma once

// The hidden window of the about window: the memory figures of the
// program's allocator, or a dedication.

#include <cstdint>
#include <string>
#include <vector>

#include "untFormControls.h"
#include "untInfo.h"

// The four figures of the allocator in use, in bytes.
struct AllocatorFigures {
    std::int64_t Allocated = 0;      // in blocks handed out
    std::int64_t Free = 0;           // free within the memory taken from the system
    std::int64_t Committed = 0;      // taken from the system
    std::int64_t Uncommitted = 0;    // reserved, not taken (0 where the allocator reserves nothing)
};
AllocatorFigures CurrentAllocatorFigures();

// The text of the hidden window in Mode: the four figures, one a line, or
// the dedication.  8-bit Polish text.
std::string HiddenWindowText(HiddenWindowMode mode, const AllocatorFigures& figures);

// The hidden window's client size and controls.
inline constexpr int kHiddenWidth = 299, kHiddenHeight = 189;
std::vector<ControlLook> HiddenWindowControls();
