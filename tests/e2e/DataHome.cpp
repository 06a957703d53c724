// Every run of the executable in these tests keeps its files in a scratch directory: the
// default data directory is pointed there, so no test writes into the user's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class ScratchDataHome final : public ::testing::Environment {
public:
    void SetUp() override
    {
        _path = std::filesystem::temp_directory_path() / ("sightrun-e2e-data-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_path);
        ::setenv("XDG_DATA_HOME", _path.c_str(), 1);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }

private:
    std::filesystem::path _path;
};

[[maybe_unused]] ::testing::Environment* const g_scratchDataHome =
    ::testing::AddGlobalTestEnvironment(new ScratchDataHome);

} // namespace
