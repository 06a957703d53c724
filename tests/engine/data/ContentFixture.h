#pragma once
// A world whose content root is the small fixture folder next to these tests, with the content
// statics cleared before and after each case; the types those fixtures use are in
// ContentTestTypes.h.

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "tests/engine/data/ContentTestTypes.h"
#include "tests/support/WorldFixture.h"

#include <string>

namespace eng::test {

inline void ExpectVec(const Vec3& actual, const Vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ContentFixture : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        Probe::Journal = &Journal;
    }
    void TearDown() override
    {
        WorldFixture::TearDown();
        Probe::Journal = nullptr;
    }
    void ResetStatics() override
    {
        WorldFixture::ResetStatics();
        Content::Reset();
        Content::SetRoot(SIGHTRUN_DATA_TEST_CONTENT);
        Content::SetSceneFolders({"scenes/stages"});
    }

    /// Loads scene `name` additively and steps the frame that finishes the load.
    Scene* Load(const std::string& name)
    {
        World().LoadSceneAdditive(name);
        Step();
        return World().FindScene(name);
    }

    std::size_t ErrorCount() const
    {
        std::size_t count = 0;
        for (const LogLine& line : LogLines) {
            count += line.Level == LogLevel::Error ? 1 : 0;
        }
        return count;
    }
};

} // namespace eng::test
