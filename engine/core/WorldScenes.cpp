// The world's scene bookkeeping: additive loads and unloads finished at the end of the frame,
// template copies, and the scene that keeps objects across unloads.

#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/detail/TreeBuilder.h"

#include <algorithm>

namespace eng {

Scene* World::ActiveScene() const
{
    if (_activeScene != nullptr && !_activeScene->IsUnloading()) {
        return _activeScene;
    }
    for (const auto& scene : _scenes) {
        if (!scene->IsUnloading() && scene->Name() != PersistentSceneName) {
            return scene.get();
        }
    }
    return nullptr;
}

void World::SetActiveScene(Scene& scene)
{
    // A bare pointer; FinishSceneChanges sets it back to null when it removes this scene after an
    // unload.
    _activeScene = &scene;
}

void World::LoadSceneAdditive(std::string name)
{
    _pendingLoads.push_back(std::move(name));
}

bool World::UnloadScene(std::string_view name)
{
    Scene* scene = name == PersistentSceneName ? nullptr : FindScene(name);
    if (scene == nullptr) {
        // Searched from the back, so of several waiting loads of one name the latest is cancelled.
        auto pending = std::find(_pendingLoads.rbegin(), _pendingLoads.rend(), name);
        if (pending != _pendingLoads.rend()) {
            // The base() of a reverse iterator is one past its element, hence the step before
            // converting: with A, B, A waiting and A asked for, index 2 is erased.
            _pendingLoads.erase(std::next(pending).base());
            return true;
        }
        Log::Warning("Cannot unload scene \"{}\": it is not loaded", name);
        return false;
    }
    // Set before anything is moved or destroyed, so that hooks run below no longer get this scene
    // from FindScene or ActiveScene.
    scene->_unloading = true;
    // Survivors first, collected before anything moves; a marked object takes its children along.
    std::vector<SceneObject*> survivors;
    std::vector<SceneObject*> open;
    for (const auto& root : scene->_roots) {
        open.push_back(root.get());
    }
    while (!open.empty()) {
        SceneObject* object = open.back();
        open.pop_back();
        if (object->SurvivesUnload() && !object->IsDestroying()) {
            survivors.push_back(object);
            // Its children are not looked at: if a marked object has a marked child, only the
            // upper one is collected and the child stays under it.
            continue;
        }
        for (const auto& child : object->_children) {
            open.push_back(child.get());
        }
    }
    // Has to come before the roots are destroyed, since that marks and switches off whole trees,
    // survivors included.
    for (SceneObject* survivor : survivors) {
        MoveToPersistentScene(*survivor);
    }
    // Copied as Refs, because destroying a root runs hooks that may change `_roots` or the objects
    // in it.
    std::vector<Ref<SceneObject>> roots(scene->_roots.size());
    std::transform(scene->_roots.begin(), scene->_roots.end(), roots.begin(),
                   [](const auto& root) { return Ref<SceneObject>(root.get()); });
    for (const Ref<SceneObject>& root : roots) {
        if (root) {
            Destroy(*root);
        }
    }
    return true;
}

SceneObject* World::Instantiate(const std::shared_ptr<Template>& original, Transform* parent, bool worldPositionStays)
{
    // The two null pointers stand for position and rotation: the template's own root placement is
    // used.
    return TreeBuilder::Instantiate(*this, original, parent, worldPositionStays, nullptr, nullptr);
}

SceneObject* World::Instantiate(const std::shared_ptr<Template>& original, const Vec3& position, const Quat& rotation,
                                Transform* parent)
{
    return TreeBuilder::Instantiate(*this, original, parent, false, &position, &rotation);
}

Scene& World::PersistentScene()
{
    for (const auto& scene : _scenes) {
        if (scene->Name() == PersistentSceneName) {
            return *scene;
        }
    }
    return CreateScene(std::string(PersistentSceneName));
}

void World::MoveToPersistentScene(SceneObject& object)
{
    Scene& persistent = PersistentScene();
    if (object.Parent() != nullptr) {
        // Made a root while its old parents can still give the world placement. A root's local
        // values are its world values, so the change of scene below needs no conversion.
        object.GetTransform().SetParent(nullptr, /*worldPositionStays=*/true);
    }
    if (&object.GetScene() == &persistent) {
        return;
    }
    // Ownership passes through this local pointer, out of the old scene and into the persistent
    // scene's roots.
    std::unique_ptr<SceneObject> owned = object.DetachFromOwner();
    owned->MoveToScene(persistent);
    persistent._roots.push_back(std::move(owned));
}

void World::FinishSceneChanges()
{
    // Objects made in a scene after its unload began go with it. By index: moving a survivor may
    // create "DontDestroyOnLoad".
    for (std::size_t i = 0; i < _scenes.size(); ++i) {
        Scene* scene = _scenes[i].get();
        if (!scene->IsUnloading()) {
            continue;
        }
        // Collected first, because both moving and destroying a root can change the list being
        // walked.
        std::vector<Ref<SceneObject>> late;
        for (const auto& root : scene->_roots) {
            if (!root->IsDestroying()) {
                late.emplace_back(root.get());
            }
        }
        for (const Ref<SceneObject>& root : late) {
            if (!root) {
                continue;
            }
            if (root->SurvivesUnload()) {
                MoveToPersistentScene(*root);
            } else {
                Destroy(*root);
            }
        }
    }
    // Frees what the loop above queued, so that the test for empty scenes below sees the result.
    RunDestructions();
    // A scene is removed once empty; whatever an OnDestroy made in it is destroyed next frame.
    std::erase_if(_scenes, [this](const std::unique_ptr<Scene>& scene) {
        const bool removed = scene->IsUnloading() && scene->_roots.empty();
        // Cleared before the scene is freed, so ActiveScene falls back to another scene and does
        // not follow a dangling pointer.
        if (removed && _activeScene == scene.get()) {
            _activeScene = nullptr;
        }
        return removed;
    });

    std::vector<std::string> loads;
    // Swapped out first: loads asked for by a scene being built or by a `SceneLoaded` listener
    // wait for the next frame.
    loads.swap(_pendingLoads);
    for (std::string& name : loads) {
        // The reference stays valid if `_scenes` grows during the build, since the vector holds
        // pointers to the scenes.
        Scene& scene = CreateScene(name);
        if (!SceneLoader::Build(scene, name)) {
            // Matched by address, not by name, because another loaded scene may have the same
            // name.
            std::erase_if(_scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
            continue;
        }
        _sceneLoaded.Fire(name);
    }
    // What the new scenes' hooks and the listeners destroyed.
    RunDestructions();
}

} // namespace eng
