#pragma once
// The loaded scenes and the frame loop that runs them.
//
// One frame (`Step`), in order:
//   1. platform events: focus and pause reports to components, the touch and orientation snapshot
//   2. fixed steps from the accumulated scaled time: component FixedUpdate, the Fixed phase,
//      routines waiting for a fixed step, then the Physics phase
//   3. the Pointer phase (interface presses, releases, clicks, drags)
//   4. Start of components that have not started
//   5. component Update, then the Update phase
//   6. routines waiting for the next frame or a timed wait, then the Tweens phase
//   7. the Late phase
//   8. deferred destructions, then the EndOfFrame phase (finished scene loads are reported here)
//   9. the Render phase
// Systems outside the component model (the game's dispatcher, physics, tweens, the renderer)
// subscribe to the phase events.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/IndexedSet.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/platform/FrameInput.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class Platform;
class Scene;
class SceneObject;

enum class FramePhase { Fixed, Physics, Pointer, Update, Tweens, Late, EndOfFrame, Render, Count };

class World {
public:
    /// Creates the world and makes it the current one. `platform` may be null (no input at all).
    explicit World(Platform* platform = nullptr);
    /// Frees every scene (components get OnDisable and OnDestroy) and clears the current world.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world being run, or null when there is none.
    static World* Current();

    Scene& CreateScene(std::string name);
    Scene* FindScene(std::string_view name) const;
    std::size_t SceneCount() const { return _scenes.size(); }
    Scene& SceneAt(std::size_t index) const { return *_scenes[index]; }

    /// Switches the object off at once and frees it (with its children) at the end of the frame.
    void Destroy(SceneObject& object);
    /// Disables the component at once and frees it at the end of the frame.
    void Destroy(Component& component);

    /// Runs one frame of `unscaledSeconds` real time.
    void Step(float unscaledSeconds);

    /// Tells every active component about a focus or pause change at once, outside the frame
    /// (the program's end reports a pause this way so that progress gets saved).
    void DeliverAppEvent(const AppEvent& event);

    /// The event raised at `phase` of every frame (or fixed step, for Fixed and Physics).
    Event<>& Phase(FramePhase phase) { return _phases[static_cast<std::size_t>(phase)]; }

    RoutineScheduler& Routines() { return _routines; }
    Platform* GetPlatform() const { return _platform; }
    /// Fixed steps run during the last frame.
    int FixedStepsLastFrame() const { return _fixedStepsLastFrame; }

private:
    friend class Component;

    using UpdateSet = IndexedSet<Component, &ComponentSlots::Update>;
    using FixedUpdateSet = IndexedSet<Component, &ComponentSlots::FixedUpdate>;

    void OnComponentLive(Component& component);
    void OnComponentDead(Component& component);

    void DeliverPlatformEvents();
    void RunFixedSteps(float scaledSeconds);
    void RunStarts();
    void RunUpdates();
    void RunDestructions();

    void FreeObject(SceneObject& object);
    void FreeComponent(Component& component);
    static void CallOnDestroyTree(SceneObject& object);
    static void CallOnDestroy(Component& component);

    template <typename Visit>
    void ForEachLiveComponent(Visit&& visit);

    Platform* _platform;
    FrameInput _input;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::array<Event<>, static_cast<std::size_t>(FramePhase::Count)> _phases;
    RoutineScheduler _routines;

    UpdateSet _updating;
    FixedUpdateSet _fixedUpdating;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Ref<Component>> _startsRunning;
    std::vector<Ref<SceneObject>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;

    double _fixedAccumulator = 0.0;
    int _fixedStepsLastFrame = 0;
};

/// Destroys through the current world (deferred to the end of the frame).
void Destroy(SceneObject& object);
void Destroy(Component& component);

} // namespace eng
