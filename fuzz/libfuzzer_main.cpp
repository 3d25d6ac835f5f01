// libFuzzer's entry for one target: VELQUOR_FUZZ_FUNCTION names it.

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return VELQUOR_FUZZ_FUNCTION(data, size);
}
