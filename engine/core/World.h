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
//   8. deferred destructions, scenes unloaded and loaded (reported to `SceneLoaded`), then the
//      EndOfFrame phase
//   9. the Render phase
// Systems outside the component model (the game's dispatcher, physics, tweens, the renderer)
// subscribe to the phase events.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/IndexedSet.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/math/Math.h"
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
class Template;
class Transform;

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

    /// The scene that keeps objects marked to survive unloads; made when first needed.
    static constexpr std::string_view PersistentSceneName = "DontDestroyOnLoad";

    Scene& CreateScene(std::string name);
    /// The first scene of that name that is not being unloaded, or null.
    Scene* FindScene(std::string_view name) const;
    std::size_t SceneCount() const { return _scenes.size(); }
    Scene& SceneAt(std::size_t index) const { return *_scenes[index]; }

    /// Switches the object off at once and frees it (with its children) at the end of the frame.
    void Destroy(SceneObject& object);
    /// Disables the component at once and frees it at the end of the frame.
    void Destroy(Component& component);

    /// Asks for content scene `name` (scenes/<name>.json, else in the scene folders the program
    /// names; see `SceneLoader::FindFile`) to be loaded next to the loaded ones. It is built at
    /// the end of this frame (of the next one when asked outside a frame or by a scene being
    /// built), Awake of all its components then OnEnable of all, and then reported to
    /// `SceneLoaded`. A file that cannot be used is logged and no
    /// scene appears. A name already loaded is loaded again, as a second scene of that name.
    void LoadSceneAdditive(std::string name);
    /// Starts unloading scene `name`: its objects switch off now (those marked to survive move to
    /// "DontDestroyOnLoad" instead) and are freed, with the scene, at the end of the frame. When
    /// no such scene is loaded, a load of that name still waiting is cancelled. False (with a
    /// warning) when there is neither, or for "DontDestroyOnLoad".
    bool UnloadScene(std::string_view name);
    /// Raised at the end of the frame with the name of each scene that has finished loading.
    Event<const std::string&>& SceneLoaded() { return _sceneLoaded; }

    /// A copy of `original` under `parent` (null: a root of the active scene), Awake of all its
    /// components then OnEnable of all, at once. The template's root placement is taken as local
    /// to `parent`, or as world placement with `worldPositionStays`. Null when `original` is null,
    /// no scene is loaded, or copying it would copy it again without end (logged).
    SceneObject* Instantiate(const std::shared_ptr<Template>& original, Transform* parent = nullptr,
                             bool worldPositionStays = false);
    /// A copy of `original` placed at world `position` and `rotation`, under `parent` if given.
    SceneObject* Instantiate(const std::shared_ptr<Template>& original, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr);

    /// Where copies without a parent go: the scene set, else the first loaded scene (never one
    /// being unloaded, nor "DontDestroyOnLoad"); null when there is none.
    Scene* ActiveScene() const;
    void SetActiveScene(Scene& scene);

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
    void FinishSceneChanges();
    Scene& PersistentScene();
    /// Moves `object` (with its children) to "DontDestroyOnLoad", keeping its world placement.
    void MoveToPersistentScene(SceneObject& object);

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
    std::vector<std::string> _pendingLoads;
    Event<const std::string&> _sceneLoaded;
    Scene* _activeScene = nullptr;

    double _fixedAccumulator = 0.0;
    int _fixedStepsLastFrame = 0;
};

/// Destroys through the current world (deferred to the end of the frame).
void Destroy(SceneObject& object);
void Destroy(Component& component);

} // namespace eng
