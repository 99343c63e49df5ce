#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// Every test program, and every program a test runs, keeps the user's data in a temporary folder
// of its own (XDG_DATA_HOME), so that no test ever reads or writes the player's real save.
int main(int argc, char** argv) {
    std::string folder = (std::filesystem::temp_directory_path() / "cagebreak-tests-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::perror("cagebreak tests: cannot make a temporary folder for the user's data");
        return 1;
    }
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return status;
}
