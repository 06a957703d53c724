// Where a run looks for its content when the command line does not name a folder.

#include "app/ContentFolder.h"

#include "tests/support/RunApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace sightrun::test {
namespace {

TEST(ContentFolderTest, BesideTheProgramThenInstalledThenTheBuiltContent)
{
    const std::filesystem::path root = ScratchPath("sightrun-content-folder");
    // Only the bin folder is created, never the program file, so the lookup has to work from the
    // path alone. The installed folder is reached from bin as ../share/sightrun/content.
    const std::filesystem::path program = root / "bin" / "sightrun";
    const std::filesystem::path beside = root / "bin" / "content";
    const std::filesystem::path installed = root / "share" / "sightrun" / "content";
    const std::filesystem::path built = root / "source" / "content";
    struct Case {
        bool besideExists;
        bool installedExists;
        std::filesystem::path expected;
    };
    // When both folders exist the one beside the program wins. In the last case neither does, and
    // the built path is expected back although the test never creates it.
    for (const Case& c : {Case{true, true, beside}, Case{false, true, installed}, Case{false, false, built}}) {
        // Starting empty keeps the first case's folder from winning again in the second.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "bin");
        if (c.besideExists) {
            std::filesystem::create_directories(beside);
        }
        if (c.installedExists) {
            std::filesystem::create_directories(installed);
        }
        EXPECT_EQ(app::FindContentFolder(program, built), c.expected);
    }
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace sightrun::test
