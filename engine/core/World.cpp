/*
 * Runs the frame loop and carries components and objects through their lives in it.
 * OnComponentLive queues a component for Start and enters it in the update sets it wants; the
 * update passes then skip whatever has not started or is not live. Destroy switches its target off
 * at once and queues it, and RunDestructions frees the queue near the end of the frame. Work lists
 * hold Refs, because the hooks being called may free other entries. One global pointer names the
 * current world, and the free Destroy functions go through it.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cassert>

namespace eng {
namespace {

World* g_currentWorld = nullptr;

// Tolerance for float error in the accumulator: 0.02 s added five times must make five steps.
constexpr double FixedStepTolerance = 1e-6;

} // namespace

World::World(Platform* platform) : _platform(platform)
{
    assert(g_currentWorld == nullptr && "one world at a time");
    g_currentWorld = this;
}

World::~World()
{
    // Switch everything off first so OnDisable runs while every object still exists.
    for (const auto& scene : _scenes) {
        for (const auto& root : scene->_roots) {
            root->MarkDestroyingTree();
            root->RefreshHierarchy();
        }
    }
    // OnDestroy runs through all scenes before any scene is freed, so a hook can still reach
    // objects in another scene.
    for (const auto& scene : _scenes) {
        for (const auto& root : scene->_roots) {
            CallOnDestroyTree(*root);
        }
    }
    _scenes.clear();
    // With asserts compiled out a later world may have taken the pointer over, so it is cleared
    // only if it still names this one.
    if (g_currentWorld == this) {
        g_currentWorld = nullptr;
    }
}

World* World::Current()
{
    return g_currentWorld;
}

Scene& World::CreateScene(std::string name)
{
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *_scenes.back();
}

Scene* World::FindScene(std::string_view name) const
{
    for (const auto& scene : _scenes) {
        if (scene->Name() == name && !scene->IsUnloading()) {
            return scene.get();
        }
    }
    return nullptr;
}

void World::Destroy(SceneObject& object)
{
    if (object.IsDestroying()) {
        return;
    }
    object.MarkDestroyingTree();
    object.RefreshHierarchy();
    // Queued as a Ref: if a parent is freed first and takes the object with it, RunDestructions
    // finds the entry empty and skips it.
    _doomedObjects.emplace_back(object);
}

void World::Destroy(Component& component)
{
    if (component.IsDestroying()) {
        return;
    }
    component.MarkDestroying();
    component.Refresh();
    _doomedComponents.emplace_back(component);
}

void World::OnComponentLive(Component& component)
{
    // A component that goes live twice before its Start is queued twice; RunStarts tests
    // `_started`, so the second entry does nothing.
    if (!component._started) {
        _pendingStarts.emplace_back(component);
    }
    if (component._wantsUpdate) {
        _updating.Insert(component);
    }
    if (component._wantsFixedUpdate) {
        _fixedUpdating.Insert(component);
    }
}

void World::OnComponentDead(Component& component)
{
    _updating.Erase(component);
    _fixedUpdating.Erase(component);
}

void World::Step(float unscaledSeconds)
{
    _routines.BeginFrame();
    DeliverPlatformEvents();
    RunFixedSteps(FrameClock::BeginFrame(unscaledSeconds));
    Phase(FramePhase::Pointer).Fire();
    // Starts run between the fixed steps and the updates, so a component can get its first Update
    // in the frame of its Start, but its first FixedUpdate no earlier than the frame after.
    RunStarts();
    RunUpdates();
    Phase(FramePhase::Update).Fire();
    _routines.RunFrame();
    Phase(FramePhase::Tweens).Fire();
    Phase(FramePhase::Late).Fire();
    // What listeners of the EndOfFrame and Render phases destroy stays queued until the next
    // frame.
    RunDestructions();
    FinishSceneChanges();
    Phase(FramePhase::EndOfFrame).Fire();
    Phase(FramePhase::Render).Fire();
    FrameClock::EndFrame();
}

template <typename Visit>
void World::ForEachLiveComponent(Visit&& visit)
{
    std::vector<Ref<Component>> live;
    for (const auto& scene : _scenes) {
        for (const auto& root : scene->_roots) {
            std::vector<Component*> found;
            root->GetComponentsInChildren(found);
            for (Component* component : found) {
                if (component->IsActiveAndEnabled()) {
                    live.emplace_back(component);
                }
            }
        }
    }
    // Collected first: a handler may create or destroy objects.
    for (const Ref<Component>& component : live) {
        // Tested again, because an earlier visit may have destroyed or disabled a component
        // collected above.
        if (component && component->IsActiveAndEnabled()) {
            visit(*component);
        }
    }
}

void World::DeliverPlatformEvents()
{
    if (_platform == nullptr) {
        return;
    }
    _platform->PollFrame(_input);
    for (const AppEvent& event : _input.AppEvents) {
        DeliverAppEvent(event);
    }
    Input::Capture(_input);
}

void World::DeliverAppEvent(const AppEvent& event)
{
    if (event.What == AppEvent::Kind::Focus) {
        ForEachLiveComponent([&](Component& c) { c.OnApplicationFocus(event.Value); });
    } else {
        ForEachLiveComponent([&](Component& c) { c.OnApplicationPause(event.Value); });
    }
}

void World::RunFixedSteps(float scaledSeconds)
{
    // The remainder carries over between frames: with a step of 0.02 s, a frame of 0.05 s runs two
    // steps and leaves 0.01 s for the next.
    _fixedAccumulator += scaledSeconds;
    // Read once, so a step length changed during a step alters the number of steps only from the
    // next frame.
    const double step = Time::FixedDeltaTime();
    _fixedStepsLastFrame = 0;
    while (_fixedAccumulator + FixedStepTolerance >= step) {
        _fixedAccumulator -= step;
        _routines.BeginFixedStep();
        FrameClock::AdvanceFixedTime();
        // Stays set through the Physics phase, so FixedUpdate, the phase listeners and the
        // routines all read the fixed clock.
        FrameClock::SetInFixedStep(true);
        _fixedUpdating.ForEach([](Component& c) {
            if (c._started && c._live) {
                c.FixedUpdate();
            }
        });
        // Components that no longer want fixed updates leave the set in a pass of their own, after
        // the calls above.
        _fixedUpdating.ForEach([this](Component& c) {
            if (!c._wantsFixedUpdate) {
                _fixedUpdating.Erase(c);
            }
        });
        _fixedUpdating.Compact();
        Phase(FramePhase::Fixed).Fire();
        _routines.RunFixedStep();
        Phase(FramePhase::Physics).Fire();
        FrameClock::SetInFixedStep(false);
        ++_fixedStepsLastFrame;
    }
    // The tolerance lets a step run up to 1e-6 s early, which leaves a tiny negative remainder; it
    // is dropped here, not owed to the next frame.
    if (_fixedAccumulator < 0.0) {
        _fixedAccumulator = 0.0;
    }
}

void World::RunStarts()
{
    // Components enabled by a Start join the list for the next frame.
    _startsRunning.swap(_pendingStarts);
    for (const Ref<Component>& ref : _startsRunning) {
        Component* component = ref.Get();
        // A component switched off before its Start loses its place here, and OnComponentLive
        // queues it again when it next goes live.
        if (component != nullptr && component->_live && !component->_started) {
            // Set before the call, so a Start that switches its own component off and on does not
            // queue it again.
            component->_started = true;
            component->Start();
        }
    }
    _startsRunning.clear();
}

void World::RunUpdates()
{
    _updating.ForEach([](Component& c) {
        if (c._started && c._live) {
            c.Update();
        }
    });
    _updating.ForEach([this](Component& c) {
        if (!c._wantsUpdate) {
            _updating.Erase(c);
        }
    });
    _updating.Compact();
}

void World::RunDestructions()
{
    // OnDestroy may destroy more; keep going until nothing is left to free.
    while (!_doomedObjects.empty() || !_doomedComponents.empty()) {
        // Each queue is swapped into a local list before it is walked; what an OnDestroy adds
        // lands in the emptied member and is taken in a later round.
        std::vector<Ref<Component>> components;
        components.swap(_doomedComponents);
        for (const Ref<Component>& component : components) {
            if (component) {
                FreeComponent(*component);
            }
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(_doomedObjects);
        for (const Ref<SceneObject>& object : objects) {
            if (object) {
                FreeObject(*object);
            }
        }
    }
}

void World::CallOnDestroy(Component& component)
{
    // A component that never awoke gets no OnDestroy, but its two lists below are emptied all the
    // same.
    if (component._awoken) {
        component.OnDestroy();
    }
    component._bound.clear();
    component._boundWhileEnabled.clear();
}

void World::CallOnDestroyTree(SceneObject& object)
{
    // Walked by index with the size read each time, because an OnDestroy that adds to the list
    // would invalidate iterators. An object's own components come before its children.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        CallOnDestroy(*object._components[i]);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        CallOnDestroyTree(*object._children[i]);
    }
}

void World::FreeObject(SceneObject& object)
{
    CallOnDestroyTree(object);
    // Detaching hands ownership to this local pointer, so the object is no longer held by its
    // owner when its destructor runs.
    std::unique_ptr<SceneObject> owned = object.DetachFromOwner();
    owned.reset();
}

void World::FreeComponent(Component& component)
{
    CallOnDestroy(component);
    std::unique_ptr<Component> owned = component.Owner().DetachComponent(component);
    owned.reset();
}

void Destroy(SceneObject& object)
{
    assert(World::Current() != nullptr);
    World::Current()->Destroy(object);
}

void Destroy(Component& component)
{
    assert(World::Current() != nullptr);
    World::Current()->Destroy(component);
}

} // namespace eng
