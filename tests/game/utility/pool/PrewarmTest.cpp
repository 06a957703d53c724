/*
 * Loads a scene with poolers and a pre-warmer and checks how its authored entries are indexed, and
 * how entries added at run time fill a pooler and replace what was recorded. Building the scene
 * just indexes entries; adding one creates elements immediately.
 */
#include "tests/game/utility/pool/PoolFixture.h"

#include "engine/data/SceneLoader.h"
#include "utility/pool/GenericPool.h"
#include "utility/pool/PoolerPreWarmer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sightrun::test {
namespace {

class PrewarmTest : public PoolFixture {
protected:
    PrewarmTest()
    {
        // The poolers come from the scene, so AddPoolers is not called. EXPECT is used because
        // googletest's ASSERT macros cannot return from a constructor.
        EXPECT_TRUE(eng::SceneLoader::Build(*GameScene, "PreWarm"));
        PreWarmer = PoolingExt::PoolPreWarmer();
    }

    PoolerPreWarmer* PreWarmer = nullptr;
};

TEST_F(PrewarmTest, AuthoredEntriesAreIndexedFirstOneWinsAndNothingIsCreated)
{
    ASSERT_NE(PreWarmer, nullptr);
    ASSERT_NE(PoolingExt::GenericPooler(), nullptr);
    ASSERT_NE(PoolingExt::AutoPooler(), nullptr);
    EXPECT_FLOAT_EQ(PoolingExt::AutoPooler()->MoveBackToPoolEachX, 2.0f);
    EXPECT_EQ(std::count(Warnings.begin(), Warnings.end(),
                         "PoolerPreWarmer:: Duplicate of prefab Pooled. Only first one will be used"),
              1);
    const PoolData* entry = PreWarmer->Lookup(*Pooled);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->NumberOfObjects, 2);
    EXPECT_EQ(entry->PoolType, PoolType::GenericPooler);
    EXPECT_EQ(TestPoolElement::Woken, 0);
    EXPECT_TRUE(PoolingExt::GenericPooler()->PoolerLibrary.empty());
}

TEST_F(PrewarmTest, AddedEntriesFillTheirPoolerAndReplaceTheRecordedEntry)
{
    // The authored entry asked for 2 generic elements; the added one takes its place with 3 auto
    // elements.
    PoolingExt::AddEntryAuto(Pooled, 3);
    GenericPool* pool = PoolingExt::AutoPooler()->FindPool(*Pooled);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->AvailableElementsCount(), 3);
    EXPECT_EQ(PreWarmer->Lookup(*Pooled)->PoolType, PoolType::AutoPooler);
    EXPECT_EQ(PreWarmer->CookObjects()[0].NumberOfObjects, 3);
    EXPECT_EQ(PreWarmer->CookObjects()[2].NumberOfObjects, 5) << "only the first authored entry is replaced";

    auto bare = eng::AssetDatabase::LoadTemplate("templates/Nested");
    PoolingExt::AddEntryGeneric(bare, 1);
    EXPECT_EQ(PoolingExt::GenericPooler()->FindPool(*bare)->AvailableElementsCount(), 0)
        << "pre-warming looks on the root only";
    EXPECT_EQ(PreWarmer->Lookup(*bare)->PoolType, PoolType::GenericPooler);
    Step();
    // Three auto copies plus one of the nested template, which was instantiated even though its
    // pool stayed empty.
    EXPECT_EQ(TestPoolElement::Woken, 4);

    PoolingExt::AddEntryGeneric(Pooled, 2);
    EXPECT_EQ(PoolingExt::GenericPooler()->FindPool(*Pooled)->AvailableElementsCount(), 2);
    // An entry of type None is recorded, so Lookup reports 9, but the generic pool keeps its 2
    // elements.
    PreWarmer->AddPrewarmEntry(PoolData{Pooled, 9, PoolType::None});
    EXPECT_EQ(PoolingExt::GenericPooler()->FindPool(*Pooled)->AvailableElementsCount(), 2);
    EXPECT_EQ(PreWarmer->Lookup(*Pooled)->NumberOfObjects, 9);
}

} // namespace
} // namespace sightrun::test
