#pragma once
// The game's shipped content seen through a scratch folder of links, one per file, so that a test
// can replace or remove single files (a level scene, the level list) and play the rest as shipped.
// The folder goes when the test ends.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace sightrun::test {

class ShippedContentCopy {
public:
    ShippedContentCopy()
    {
        namespace fs = std::filesystem;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name) {
            c = c == '/' ? '_' : c;
        }
        _root = fs::temp_directory_path() / ("sightrun-content-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(_root);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(SIGHTRUN_PROJECT_CONTENT)) {
            const fs::path target = _root / fs::relative(entry.path(), SIGHTRUN_PROJECT_CONTENT);
            if (entry.is_directory()) {
                fs::create_directories(target);
            } else {
                fs::create_directories(target.parent_path());
                fs::create_symlink(entry.path(), target);
            }
        }
    }
    ~ShippedContentCopy()
    {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    ShippedContentCopy(const ShippedContentCopy&) = delete;
    ShippedContentCopy& operator=(const ShippedContentCopy&) = delete;

    const std::filesystem::path& Root() const { return _root; }

    /// The shipped JSON of content file `file` ("scenes/levels/Level_01.json").
    static nlohmann::json Shipped(const std::string& file)
    {
        std::ifstream in(std::filesystem::path(SIGHTRUN_PROJECT_CONTENT) / file);
        return nlohmann::json::parse(in);
    }
    /// Replaces `file` in this copy with `document`.
    void Replace(const std::string& file, const nlohmann::json& document)
    {
        Remove(file);
        std::ofstream(_root / file) << document.dump(1);
    }
    void Remove(const std::string& file) { std::filesystem::remove(_root / file); }

private:
    std::filesystem::path _root;
};

} // namespace sightrun::test
