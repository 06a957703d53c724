// One fixed step of a level's physics: 200 kinematic obstacles turning in place along the road and
// the runner's kinematic capsule passing through them, measured against the 20 ms step budget.
// Prints, after the usual table:
//   RATIO physics_step_200 step/budget <value>
// where value = the median time of one step / 0.020 s (lower is better; 1 uses the whole step).

#include "RatioReporter.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int ObstacleCount = 200;
constexpr float Spacing = 3.0f;      // road units between obstacles
constexpr float RunnerSpeed = 10.0f; // road units per second
constexpr float StepBudgetSeconds = 0.020f;

class EnterCounter final : public eng::Component {
public:
    long Enters = 0;

protected:
    void OnCollisionEnter(const eng::Collision&) override { ++Enters; }
};

void PhysicsStep(benchmark::State& state)
{
    eng::Log::SetConsoleEnabled(false);
    eng::Time::Reset();
    eng::Physics::Reset();
    long enters = 0;
    {
        eng::World world;
        eng::Scene& scene = world.CreateScene("Game");

        std::vector<eng::Transform*> obstacles;
        for (int i = 0; i < ObstacleCount; ++i) {
            eng::SceneObject& obstacle = scene.CreateObject("Obstacle" + std::to_string(i));
            // Alternate sides of the road, so the runner hits every other one.
            obstacle.GetTransform().SetPosition({i % 2 == 0 ? 0.0f : 3.0f, 0.5f, static_cast<float>(i) * Spacing});
            obstacle.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
            obstacle.AddComponent<eng::BoxCollider>().SetSize({2.0f, 1.0f, 0.5f});
            obstacles.push_back(&obstacle.GetTransform());
        }
        eng::SceneObject& runner = scene.CreateObject("Runner");
        runner.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
        runner.AddComponent<eng::CapsuleCollider>();
        auto& counter = runner.AddComponent<EnterCounter>();

        const float dt = eng::Time::FixedDeltaTime();
        const float roadLength = ObstacleCount * Spacing;
        float elapsed = 0.0f;
        for (auto _ : state) {
            // What the tweens and the path follower do between two steps.
            elapsed += dt;
            for (int i = 0; i < ObstacleCount; ++i) {
                obstacles[static_cast<std::size_t>(i)]->SetLocalEulerAngles({0.0f, elapsed * 90.0f + i * 7.0f, 0.0f});
            }
            runner.GetTransform().SetPosition({0.0f, 1.0f, std::fmod(elapsed * RunnerSpeed, roadLength)});
            world.Step(dt); // one fixed step, physics included
        }
        enters = counter.Enters;
        benchmark::DoNotOptimize(enters);
    }
    state.counters["enters"] = static_cast<double>(enters);
    eng::Physics::Reset();
}

// The usual table, then the step time against the budget.
class BudgetReporter final : public sightrun::bench::RatioReporter {
public:
    void PrintRatios() const override
    {
        if (_seconds > 0.0) {
            std::printf("RATIO physics_step_200 step/budget %.4f\n", _seconds / StepBudgetSeconds);
        }
    }

protected:
    void Record(const Run& run) override
    {
        _seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

private:
    double _seconds = 0.0;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("physics_step_200", &PhysicsStep)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    BudgetReporter reporter;
    return sightrun::bench::RunWithRatios(argc, argv, reporter);
}
