// Where the data directory is by default, and how it is made.

#include "tests/engine/platform/TempDirectory.h"

#include "engine/platform/DataDirectory.h"
#include "engine/platform/DataDirectoryLock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace eng::test {
namespace {

/// Sets (or, with null, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. An empty value sets the variable to an empty text, which is not the same as
    // unsetting it.
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }

private:
    // Kept as a pointer, so the name must outlive this object; the string literals used here do.
    const char* _name;
    // Empty when the variable was not set, so the destructor unsets it instead of leaving an empty
    // text.
    std::optional<std::string> _old;
};

TEST(DataDirectoryTest, DefaultFollowsXdgDataHomeThenHome)
{
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> expected;
    };
    // An absolute XDG path wins; a relative, empty or unset one falls back to HOME, and with HOME
    // empty or unset too there is no default.
    const Case cases[] = {
        {"/xdg/data", "/home/u", "/xdg/data/game"},
        {"relative/data", "/home/u", "/home/u/.local/share/game"},
        {"", "/home/u", "/home/u/.local/share/game"},
        {nullptr, "/home/u", "/home/u/.local/share/game"},
        {nullptr, "", std::nullopt},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        // Both guards end with each row, so a row starts from the real environment and not from
        // the one before.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        const std::optional<std::filesystem::path> found = DefaultDataDirectory("game");
        EXPECT_EQ(found ? std::optional<std::string>(found->string()) : std::nullopt, c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST(DataDirectoryTest, CreatesMissingParentsPrivateAndReportsAFileInTheWay)
{
    TempDirectory temp;
    const std::filesystem::path nested = temp.Path() / "a" / "b";
    std::string error;
    ASSERT_TRUE(CreateDataDirectory(nested, error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // The parent made on the way must be 0700 as well, not just the last directory.
    EXPECT_EQ(std::filesystem::status(temp.Path() / "a").permissions(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(CreateDataDirectory(nested, error)) << "an existing directory is fine";

    std::ofstream(temp.Path() / "file") << "x";
    EXPECT_FALSE(CreateDataDirectory(temp.Path() / "file" / "data", error));
    EXPECT_NE(error.find("Cannot create the data directory"), std::string::npos) << error;
}

TEST(DataDirectoryTest, ADirectoryOpenToOthersIsTightenedToItsOwner)
{
    TempDirectory temp;
    const std::filesystem::path data = temp.Path() / "data";
    struct Case {
        mode_t before;
        mode_t after;
    };
    // Bits of group and others are removed and none are added for the owner: 0755 becomes 0700,
    // while 0500 stays 0500.
    for (const Case c : {Case{0755, 0700}, Case{0777, 0700}, Case{0700, 0700}, Case{0500, 0500}}) {
        std::filesystem::create_directories(data);
        // Set by chmod because the umask takes part in the mode of a new directory.
        ASSERT_EQ(::chmod(data.c_str(), c.before), 0);
        TightenDataDirectory(data);
        struct stat info {};
        ASSERT_EQ(::stat(data.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.after) << std::oct << c.before;
        ::chmod(data.c_str(), 0700);
    }
}

TEST(DataDirectoryTest, LockIsHeldByOneHolderAtATimeAndRefusesALink)
{
    TempDirectory temp;
    std::string error;
    {
        const auto first = DataDirectoryLock::Acquire(temp.Path(), error);
        ASSERT_NE(first, nullptr) << error;
        // Another open of the file is another holder, as a second process would be.
        EXPECT_EQ(DataDirectoryLock::Acquire(temp.Path(), error), nullptr);
        // The holder is this very process, hence its own id in the message.
        EXPECT_NE(error.find("is in use by another running process (process " + std::to_string(::getpid()) + ")"),
                  std::string::npos)
            << error;
    }
    error.clear();
    EXPECT_NE(DataDirectoryLock::Acquire(temp.Path(), error), nullptr) << "given up with its holder: " << error;

    const std::filesystem::path linked = temp.Path() / "linked";
    std::filesystem::create_directories(linked);
    // The link's target doesn't exist, so the last check can tell whether a refused lock created a
    // file through it.
    std::filesystem::create_symlink(temp.Path() / "target", linked / std::string(LockFileName));
    EXPECT_EQ(DataDirectoryLock::Acquire(linked, error), nullptr);
    EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "target"));
}

} // namespace
} // namespace eng::test
