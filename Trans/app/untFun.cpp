#include "untFun.h"

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "untEngineText.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELQUOR_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELQUOR_SANITIZER_ALLOCATOR 1
#endif
#endif

#ifdef VELQUOR_SANITIZER_ALLOCATOR
// A sanitizer brings an allocator of its own, and the C library's figures
// would describe an allocator the program does not use.
extern "C" {
std::size_t __sanitizer_get_current_allocated_bytes();
std::size_t __sanitizer_get_heap_size();
std::size_t __sanitizer_get_free_bytes();
std::size_t __sanitizer_get_unmapped_bytes();
}
#endif

#if !defined(VELQUOR_SANITIZER_ALLOCATOR) && defined(VELQUOR_MIMALLOC)
#include <mimalloc.h>
#endif

namespace {

constexpr std::string_view kDedication =
    "Wszystkim, którzy uczą się\n"
    "języka swoich sąsiadów,\n"
    "i tym, którzy cierpliwie\n"
    "czekają na ich pierwsze słowa."_e;

}  // namespace

AllocatorFigures CurrentAllocatorFigures() {
    AllocatorFigures figures;
#ifdef VELQUOR_SANITIZER_ALLOCATOR
    figures.Allocated = static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
    figures.Free = static_cast<std::int64_t>(__sanitizer_get_free_bytes());
    figures.Committed = static_cast<std::int64_t>(__sanitizer_get_heap_size());
    figures.Uncommitted = static_cast<std::int64_t>(__sanitizer_get_unmapped_bytes());
#elif defined(VELQUOR_MIMALLOC)
    // This allocator keeps a heap per thread and, as packaged, no running
    // count for the whole process, so the figures are those of the calling
    // thread's heap (for the window, the thread that runs the windows),
    // walked page by page.
    struct Sums {
        std::size_t used = 0, committed = 0, reserved = 0;
    } sums;
    mi_heap_visit_blocks(
        mi_heap_get_default(), false,
        [](const mi_heap_t*, const mi_heap_area_t* area, void*, std::size_t, void* arg) {
            auto& into = *static_cast<Sums*>(arg);
            into.used += area->used * area->full_block_size;
            into.committed += area->committed;
            into.reserved += area->reserved;
            return true;
        },
        &sums);
    // Free and not committed are differences of unsigned sums: keep them
    // from wrapping round.
    const std::size_t committed = std::max(sums.committed, sums.used);
    figures.Allocated = static_cast<std::int64_t>(sums.used);
    figures.Free = static_cast<std::int64_t>(committed - sums.used);
    figures.Committed = static_cast<std::int64_t>(committed);
    figures.Uncommitted = static_cast<std::int64_t>(std::max(sums.reserved, committed) - committed);
#else
    // Large blocks are mapped one by one and count as taken from the
    // system as well as handed out; the allocator reserves no address space
    // beyond what it takes.
    const struct mallinfo2 info = mallinfo2();
    figures.Allocated = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
    figures.Free = static_cast<std::int64_t>(info.fordblks);
    figures.Committed = static_cast<std::int64_t>(info.arena + info.hblkhd);
    figures.Uncommitted = 0;
#endif
    return figures;
}

std::string HiddenWindowText(HiddenWindowMode mode, const AllocatorFigures& figures) {
    if (mode != HiddenWindowMode::MemoryStatistics) return std::string(kDedication);
    // Allocated and free within the heap, a blank line, then what the
    // system gave and what it holds back.
    static constexpr std::string_view kPattern =
        "Pamięć zajęta: %lld\nPamięć wolna: %lld\n\nPamięć zajęta (system): %lld\nPamięć wolna (system): %lld\n"_e;
    static const std::string pattern(kPattern);
    char text[256];
    std::snprintf(text, sizeof text, pattern.c_str(), static_cast<long long>(figures.Allocated),
                  static_cast<long long>(figures.Free), static_cast<long long>(figures.Committed),
                  static_cast<long long>(figures.Uncommitted));
    return text;
}

std::vector<ControlLook> HiddenWindowControls() {
    constexpr int kButtonPanel = 31, kBorder = 2;
    const int panelTop = kHiddenHeight - kButtonPanel;
    return {
        {"lblFun", ControlKind::Label, "", {kBorder, kBorder, kHiddenWidth - 2 * kBorder, panelTop - 2 * kBorder - 2}},
        {"bvlFun", ControlKind::Bevel, "", {kBorder, panelTop - kBorder - 2, kHiddenWidth - 2 * kBorder, 2}},
        {"btnOK", ControlKind::Button, "", {88, panelTop + 4, 123, 23}, true, u"OK"},
    };
}
