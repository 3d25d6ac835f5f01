// Test programs start the foundation the way the program does, before any
// test runs.
#include <gtest/gtest.h>

#include "untUtils.h"

int main(int argc, char** argv) {
    InitFoundation();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
