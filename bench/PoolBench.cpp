// Handing out and giving back pooled particle effects against copying the same template and
// destroying the copy: 64 effects taken (or instantiated) and placed, all 64 given back (or
// destroyed), then one frame, which is where destroyed copies are freed. Both sides pay the frame.

#include "RatioReporter.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "gameplay/effects/ParticleObject.h"
#include "utility/pool/GenericPooler.h"
#include "utility/pool/PoolingExt.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

constexpr int Batch = 64;
constexpr float FrameSeconds = 1.0f / 60.0f;
// Where each effect is placed, as the game places its effects.
const eng::Vec3 Spot{1.0f, 2.0f, 3.0f};

// A small pooled effect: the group and one burst system, as the game's effects are made.
constexpr const char* SparkTemplate = R"({"name": "Spark",
  "components": [{"type": "ParticleObject", "fields": {"_ps": [{"ref": "Spark/Burst"}]}}],
  "children": [{"name": "Burst", "components": [{"type": "ParticleSystem", "fields": {
    "main": {"duration": 1, "looping": false, "maxParticles": 32, "playOnAwake": false},
    "emission": {"rateOverTime": 0}}}]}]})";

/// A world with one scene, content in a scratch folder and the spark template loaded.
struct Stage {
    fs::path root = fs::temp_directory_path() / "sightrun_pool_bench";
    eng::World world;
    eng::Scene& scene = world.CreateScene("Game");
    std::shared_ptr<eng::Template> spark;

    Stage()
    {
        fs::create_directories(root / "templates");
        std::ofstream(root / "templates/Spark.json") << SparkTemplate;
        eng::Content::SetRoot(root);
        spark = eng::AssetDatabase::LoadTemplate("templates/Spark");
    }
    ~Stage()
    {
        sightrun::PoolingExt::Reset();
        eng::Content::Reset();
        fs::remove_all(root);
    }
};

void Ours(benchmark::State& state)
{
    Stage stage;
    stage.scene.CreateObject("Poolers").AddComponent<sightrun::GenericPooler>();
    std::array<sightrun::ParticleObject*, Batch> taken{};
    auto cycle = [&] {
        for (auto& effect : taken) {
            effect = sightrun::PoolingExt::Pool<sightrun::ParticleObject>(stage.spark, Spot);
        }
        for (auto* effect : taken) {
            effect->Decommission();
        }
        stage.world.Step(FrameSeconds);
    };
    cycle(); // the pool fills once
    for (auto _ : state) {
        cycle();
    }
    state.SetItemsProcessed(state.iterations() * Batch);
}

void NewDelete(benchmark::State& state)
{
    Stage stage;
    std::array<eng::SceneObject*, Batch> made{};
    for (auto _ : state) {
        for (auto& copy : made) {
            copy = stage.world.Instantiate(stage.spark);
            copy->GetTransform().SetPosition(Spot);
        }
        for (auto* copy : made) {
            stage.world.Destroy(*copy);
        }
        stage.world.Step(FrameSeconds);
    }
    state.SetItemsProcessed(state.iterations() * Batch);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("pool_take_return/ours", &Ours)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("pool_take_return/new_delete", &NewDelete)->Repetitions(5)->ReportAggregatesOnly(true);
    return sightrun::bench::RunWithRatios(argc, argv);
}
