#pragma once
// The 32 layers a scene object can be on, their names, and which pairs of layers collide.
//
// Layers 0 to 7 belong to the engine ("Default" = 0, "TransparentFX" = 1, "Ignore Raycast" = 2,
// "Water" = 4, "UI" = 5; 3, 6 and 7 are unnamed); the game names its own layers ("Player",
// "Obstacles", ...) at start-up, before content that refers to them by name is loaded. Every pair
// of layers collides until `IgnoreLayerCollision` switches it off. Main thread only.

#include <cstdint>
#include <string_view>

namespace eng {

class Layers {
public:
    static constexpr int Count = 32;
    /// The first layer `Register` hands out; the ones below are the engine's.
    static constexpr int FirstUserLayer = 8;

    /// The index of the layer called `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`; empty for an unnamed layer or an index outside 0..31.
    static std::string_view LayerToName(int layer);

    /// Names the first unnamed user layer `name` and returns its index; the index it already has
    /// if one has that name; -1 (with an error logged) for an empty name or when all are taken.
    static int Register(std::string_view name);
    /// Names `layer` explicitly (content that fixes indices); false, with an error logged, when
    /// the index is out of range, the name is empty, or another layer already has that name.
    static bool SetName(int layer, std::string_view name);

    /// Switches collisions between layers `a` and `b` off (`ignore`) or back on. Indices outside
    /// 0..31 are logged and change nothing.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when collisions between `a` and `b` are switched off.
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Bit i is set when `layer` collides with layer i; an index outside 0..31 reads as layer 0.
    static std::uint32_t CollisionMask(int layer);

    /// Back to the engine's names only, and every pair colliding.
    static void Reset();
};

} // namespace eng
