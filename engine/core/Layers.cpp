/*
 * Holds one table, shared by all callers and built on first use, of layer names and collision
 * masks. A slot without a name counts as free, so lookups and both naming calls turn an empty name
 * away. Bit b of `masks[a]` is set while layers a and b collide, and each change is written to
 * both rows, so either one answers for the pair.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

#include <array>
#include <string>

namespace eng {
namespace {

constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

struct LayerTable {
    std::array<std::string, Layers::Count> names;
    std::array<std::uint32_t, Layers::Count> masks;

    LayerTable() { Reset(); }

    void Reset()
    {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        masks.fill(AllLayers);
    }
};

LayerTable& Table()
{
    static LayerTable table;
    return table;
}

bool InRange(int layer)
{
    return layer >= 0 && layer < Layers::Count;
}

} // namespace

int Layers::NameToLayer(std::string_view name)
{
    if (name.empty()) {
        return -1;
    }
    const LayerTable& table = Table();
    for (int i = 0; i < Count; ++i) {
        if (table.names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer)
{
    // The view points into the table's own string, so it must not be kept across a rename of that
    // layer or a `Reset`.
    return InRange(layer) ? std::string_view(Table().names[layer]) : std::string_view{};
}

int Layers::Register(std::string_view name)
{
    if (name.empty()) {
        Log::Error("Layers: a layer needs a name");
        return -1;
    }
    // The search covers the engine's layers too: registering "UI" on a fresh table returns 5 and
    // takes no user slot.
    if (const int existing = NameToLayer(name); existing >= 0) {
        return existing;
    }
    LayerTable& table = Table();
    for (int i = FirstUserLayer; i < Count; ++i) {
        if (table.names[i].empty()) {
            table.names[i] = name;
            return i;
        }
    }
    Log::Error("Layers: no free layer left for \"{}\"", name);
    return -1;
}

bool Layers::SetName(int layer, std::string_view name)
{
    if (!InRange(layer) || name.empty()) {
        Log::Error("Layers: cannot name layer {} \"{}\"", layer, name);
        return false;
    }
    // Giving a layer the name it already has is allowed. A name on two layers would make
    // `NameToLayer` find only the lower index.
    if (const int existing = NameToLayer(name); existing >= 0 && existing != layer) {
        Log::Error("Layers: \"{}\" is already layer {}", name, existing);
        return false;
    }
    Table().names[layer] = name;
    return true;
}

void Layers::IgnoreLayerCollision(int a, int b, bool ignore)
{
    if (!InRange(a) || !InRange(b)) {
        Log::Error("Layers: IgnoreLayerCollision with a layer outside 0..31 ({}, {})", a, b);
        return;
    }
    LayerTable& table = Table();
    // The matrix stays symmetric: a pair is one switch, whichever side asks.
    if (ignore) {
        // For layers 8 and 9 this clears bit 9 of row 8, then bit 8 of row 9. When a equals b both
        // lines clear the same bit, which stops collisions within that layer.
        table.masks[a] &= ~(1u << b);
        table.masks[b] &= ~(1u << a);
    } else {
        table.masks[a] |= 1u << b;
        table.masks[b] |= 1u << a;
    }
}

bool Layers::GetIgnoreLayerCollision(int a, int b)
{
    // Checked before the shift, which is undefined for a negative count or one of 32 and more.
    if (!InRange(a) || !InRange(b)) {
        return false;
    }
    return (Table().masks[a] & (1u << b)) == 0;
}

std::uint32_t Layers::CollisionMask(int layer)
{
    return Table().masks[InRange(layer) ? layer : 0];
}

void Layers::Reset()
{
    Table().Reset();
}

} // namespace eng
