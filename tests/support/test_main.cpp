#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests assert on log lines through LogCapture; keep stderr for failures only.
    if (!std::getenv("SIDESTREET_TEST_LOG")) eng::Log::setStderrEnabled(false);
    return RUN_ALL_TESTS();
}
