// One frame of 1000 running tweens (endless OutQuad moves of a transform's local position, each
// with its own length): our tween manager's step against hand-written loops doing the same
// interpolations.
//
// "hand_loop" does the same work as a tween: the interpolation, and the check that the moved
// object is still there (a Ref read and its destroying flag), which any loop of ours that keeps
// scene objects across frames must make. "hand_loop_unchecked" keeps raw transform pointers and
// skips that check, for the cost of the check itself.

#include "RatioReporter.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int TweenCount = 1000;
constexpr float FrameSeconds = 1.0f / 60.0f;

/// Lengths differ from move to move, as they do in a game (and so no side divides by a constant).
float MoveSeconds(int index)
{
    return 2.0f + 0.001f * static_cast<float>(index);
}

/// A world with one scene of `TweenCount` objects, each with its own destination.
struct Stage {
    eng::World world;
    std::vector<eng::Transform*> parts;
    std::vector<eng::Vec3> targets;

    Stage()
    {
        eng::Scene& scene = world.CreateScene("Bench");
        for (int i = 0; i < TweenCount; ++i) {
            eng::Transform& part = scene.CreateObject("Part" + std::to_string(i)).GetTransform();
            part.SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
            parts.push_back(&part);
            targets.emplace_back(static_cast<float>(i), 1.0f + 0.001f * static_cast<float>(i), 2.0f);
        }
    }
};

void Ours(benchmark::State& state)
{
    eng::TweenManager::Reset();
    Stage stage;
    for (int i = 0; i < TweenCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        eng::Tween::LocalMove(*stage.parts[index], stage.targets[index], MoveSeconds(i)).SetLoops(-1);
    }
    eng::TweenManager::Step(FrameSeconds, FrameSeconds); // start values read
    for (auto _ : state) {
        eng::TweenManager::Step(FrameSeconds, FrameSeconds);
    }
    benchmark::DoNotOptimize(stage.parts.front()->LocalPosition());
    eng::TweenManager::Reset();
}

/// The same moves written out by hand: OutQuad, a restart at each loop end.
struct HandMove {
    eng::Ref<eng::SceneObject> owner;
    eng::Transform* transform;
    eng::Vec3 from;
    eng::Vec3 to;
    double duration;
    double elapsed;
};

std::vector<HandMove> HandMoves(const Stage& stage)
{
    std::vector<HandMove> moves;
    for (int i = 0; i < TweenCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        eng::Transform* part = stage.parts[index];
        moves.push_back({eng::Ref<eng::SceneObject>(&part->Owner()), part, part->LocalPosition(), stage.targets[index],
                         MoveSeconds(i), 0.0});
    }
    return moves;
}

inline void StepMove(HandMove& move)
{
    move.elapsed += FrameSeconds;
    if (move.elapsed >= move.duration) {
        move.elapsed -= move.duration;
    }
    const float t = static_cast<float>(move.elapsed / move.duration);
    const float eased = -t * (t - 2.0f);
    move.transform->SetLocalPosition(move.from + (move.to - move.from) * eased);
}

void HandLoop(benchmark::State& state)
{
    Stage stage;
    std::vector<HandMove> moves = HandMoves(stage);
    for (auto _ : state) {
        for (HandMove& move : moves) {
            const eng::SceneObject* owner = move.owner.Get();
            if (owner != nullptr && !owner->IsDestroying()) {
                StepMove(move);
            }
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(stage.parts.front()->LocalPosition());
}

void HandLoopUnchecked(benchmark::State& state)
{
    Stage stage;
    std::vector<HandMove> moves = HandMoves(stage);
    for (auto _ : state) {
        for (HandMove& move : moves) {
            StepMove(move);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(stage.parts.front()->LocalPosition());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("tween_step_1000/ours", &Ours)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("tween_step_1000/hand_loop", &HandLoop)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("tween_step_1000/hand_loop_unchecked", &HandLoopUnchecked)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    return sightrun::bench::RunWithRatios(argc, argv);
}
