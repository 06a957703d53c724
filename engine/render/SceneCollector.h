#pragma once
// Finds what a frame draws: every live camera, mesh renderer (with its mesh filter), particle
// system and trail in the world's loaded scenes, skipping switched-off objects and disabled
// components, and leaving out what the interface draws itself (the "UI"-layer meshes, particle
// systems and trails below a `UiModelViewport`). The pointers are valid only until the world runs again; the renderer
// collects afresh each frame, and the lists keep their capacity so a steady frame allocates nothing.

#include <vector>

namespace eng {

class Camera;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class TrailRenderer;
class World;

struct MeshItem {
    const MeshRenderer* Renderer = nullptr;
    const MeshFilter* Filter = nullptr;
};

class SceneCollector {
public:
    /// Replaces the lists with what the world holds now.
    void Collect(const World& world);

    /// The camera to draw with: the live one on an object named "Main Camera", else the first
    /// live camera found; null when there is none.
    Camera* ChooseCamera() const;

    const std::vector<MeshItem>& Meshes() const { return _meshes; }
    const std::vector<const ParticleSystem*>& ParticleSystems() const { return _particles; }
    const std::vector<const TrailRenderer*>& Trails() const { return _trails; }

private:
    void Visit(const SceneObject& object, bool inViewport);

    std::vector<Camera*> _cameras;
    std::vector<MeshItem> _meshes;
    std::vector<const ParticleSystem*> _particles;
    std::vector<const TrailRenderer*> _trails;
};

} // namespace eng
