// Entry point of every test executable: no display and no sound card needed, whoever starts the binary.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Set before anything opens SDL or OpenAL; an explicit setting from outside wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
