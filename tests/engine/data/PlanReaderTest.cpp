// Objects nested in a scene or template file: up to the reader's depth limit they load; past it
// the file is refused with one error line naming the file, the JSON path of the first object too
// deep and the limit, however deep the nesting goes.

#include "tests/engine/data/ContentFixture.h"

#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/data/detail/PlanReader.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace eng::test {
namespace {

constexpr int Cap = PlanReader::MaxObjectDepth;

/// One object named "Level<depth>" holding the next as its only child, `depth` objects in all.
std::string Nested(int depth)
{
    std::string text;
    for (int level = 1; level <= depth; ++level) {
        text += fmt::format(R"({{"name": "Level{}", "children": [)", level);
    }
    for (int level = 1; level <= depth; ++level) {
        text += "]}";
    }
    return text;
}

/// The JSON path of the object at `depth` below `root`.
std::string PathAt(std::string root, int depth)
{
    for (int level = 2; level <= depth; ++level) {
        root += "/children/0";
    }
    return root;
}

struct DepthCase {
    const char* Name;
    int Depth;
    bool AsTemplate;
};

std::ostream& operator<<(std::ostream& out, const DepthCase& c)
{
    return out << c.Name;
}

class PlanReaderDepthTest : public ContentFixture, public ::testing::WithParamInterface<DepthCase> {
protected:
    void SetUp() override
    {
        ContentFixture::SetUp();
        _root = std::filesystem::path(::testing::TempDir()) / fmt::format("plan-depth-{}", ::getpid());
        std::filesystem::create_directories(_root / "scenes");
        std::filesystem::create_directories(_root / "templates");
        Content::SetRoot(_root);
    }
    void TearDown() override
    {
        ContentFixture::TearDown();
        std::filesystem::remove_all(_root);
    }

    void Write(const std::string& contentPath, const std::string& text)
    {
        std::ofstream(_root / (contentPath + ".json")) << text;
    }

private:
    std::filesystem::path _root;
};

/// The object `depth` levels down from `top` through only children; null where the chain breaks.
SceneObject* Deepest(SceneObject* top, int depth)
{
    for (int level = 2; level <= depth && top != nullptr; ++level) {
        top = top->ChildCount() == 1 ? &top->Child(0) : nullptr;
    }
    return top;
}

TEST_P(PlanReaderDepthTest, NestingUpToTheCapLoadsAndDeeperIsRefusedWithOneLine)
{
    const DepthCase& c = GetParam();
    SceneObject* top = nullptr;
    if (c.AsTemplate) {
        Write("templates/Deep", Nested(c.Depth));
        top = World().Instantiate(AssetDatabase::LoadTemplate("templates/Deep"));
    } else {
        Write("scenes/Deep", fmt::format(R"({{"objects": [{{"name": "Shallow"}}, {}]}})", Nested(c.Depth)));
        Scene* scene = Load("Deep");
        top = scene != nullptr && scene->RootCount() == 2 ? &scene->Root(1) : nullptr;
    }

    if (c.Depth <= Cap) {
        EXPECT_EQ(ErrorCount(), 0u);
        SceneObject* deepest = Deepest(top, c.Depth);
        ASSERT_NE(deepest, nullptr);
        EXPECT_EQ(deepest->Name(), fmt::format("Level{}", c.Depth));
        EXPECT_EQ(deepest->ChildCount(), 0u);
        return;
    }
    EXPECT_EQ(top, nullptr) << "refused as a whole";
    ASSERT_EQ(ErrorCount(), 1u);
    const std::string& line = LogLines.front().Text;
    EXPECT_THAT(line, ::testing::HasSubstr(c.AsTemplate ? "templates/Deep.json" : "scenes/Deep.json"));
    EXPECT_THAT(line, ::testing::HasSubstr(PathAt(c.AsTemplate ? "" : "/objects/1", Cap + 1) + ": "));
    EXPECT_THAT(line, ::testing::HasSubstr(fmt::format("nested more than {} deep", Cap)));
    Step(); // and the game runs on
}

INSTANTIATE_TEST_SUITE_P(Depths, PlanReaderDepthTest,
                         ::testing::Values(DepthCase{"SceneAtTheCap", Cap, false},
                                           DepthCase{"SceneOneTooDeep", Cap + 1, false},
                                           DepthCase{"SceneThirtyThousandDeep", 30000, false},
                                           DepthCase{"TemplateAtTheCap", Cap, true},
                                           DepthCase{"TemplateOneTooDeep", Cap + 1, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace eng::test
