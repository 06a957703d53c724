/*
 * Collects property changes per renderer and delivers them later in one pass. A setter finds or
 * creates the renderer's entry, writes the value into its block and queues the renderer's address;
 * ApplyPass, which Init subscribes to a world's update phase, hands the queued blocks over and
 * empties the queue. All methods share one process-wide state, whose map and queue use addresses
 * purely as keys and never dereference them.
 */
#include "utility/MaterialBlockLookup.h"

#include "engine/core/Subscription.h"
#include "engine/core/World.h"

#include <unordered_map>
#include <vector>

namespace sightrun {
namespace {

struct BlockEntry {
    eng::Ref<eng::MeshRenderer> Renderer;
    eng::MaterialPropertyBlock Block;
    bool Queued = false;
};

struct BlockLookupState {
    // Keyed by address; each entry's reference tells whether the key still names the renderer it
    // was made for, since a freed renderer's address can be reused by a new one.
    std::unordered_map<const eng::MeshRenderer*, BlockEntry> Lookup;
    std::vector<const eng::MeshRenderer*> InsertQueue;
    /// The apply pass in a world's update phase; replaced by each `Init`, ended by `Reset`.
    eng::Subscription Pass;
};

BlockLookupState& Blocks()
{
    // Never destroyed: renderers may be freed while static objects are torn down at exit.
    static BlockLookupState& state = *new BlockLookupState;
    return state;
}

bool RendererGone(const BlockEntry& entry)
{
    const eng::MeshRenderer* renderer = entry.Renderer.Get();
    return renderer == nullptr || renderer->IsDestroying();
}

BlockEntry& BlockEntryOf(eng::MeshRenderer& renderer)
{
    BlockEntry& entry = Blocks().Lookup[&renderer];
    if (entry.Renderer.Get() != &renderer) {
        // A new renderer, or one that took over a freed renderer's address: start it afresh.
        entry.Renderer = &renderer;
        // Queued stays as it is: if the old renderer was still waiting, its address is already in
        // the queue and now serves the new one.
        entry.Block.Clear();
    }
    // Map elements keep their place when the table grows, so this reference stays valid until
    // Reset clears the map.
    return entry;
}

// Keeps an address in the queue at most once: of three changes before a pass, the first raises the
// flag and adds the element, the others only alter the block, and the pass delivers the final
// values.
void QueueForPass(BlockEntry& entry, const eng::MeshRenderer& renderer)
{
    if (!entry.Queued) {
        entry.Queued = true;
        Blocks().InsertQueue.push_back(&renderer);
    }
}

} // namespace

eng::MaterialPropertyBlock& MaterialBlockLookup::FetchBlock(eng::MeshRenderer& renderer)
{
    // Does not queue the renderer: edits made through this reference are delivered by the pass
    // only once SetColor or SetFloat queues it.
    return BlockEntryOf(renderer).Block;
}

void MaterialBlockLookup::SetColor(eng::MeshRenderer& renderer, std::string_view shaderConst, const eng::Color& color)
{
    BlockEntry& entry = BlockEntryOf(renderer);
    entry.Block.SetColor(shaderConst, color);
    QueueForPass(entry, renderer);
}

void MaterialBlockLookup::SetColor(std::span<const eng::Ref<eng::MeshRenderer>> renderers, std::string_view shaderConst,
                                   const eng::Color& color)
{
    for (const eng::Ref<eng::MeshRenderer>& renderer : renderers) {
        if (renderer) {
            SetColor(*renderer, shaderConst, color);
        }
    }
}

void MaterialBlockLookup::SetFloat(eng::MeshRenderer& renderer, std::string_view shaderConst, float value)
{
    BlockEntry& entry = BlockEntryOf(renderer);
    entry.Block.SetFloat(shaderConst, value);
    QueueForPass(entry, renderer);
}

void MaterialBlockLookup::SetFloat(std::span<const eng::Ref<eng::MeshRenderer>> renderers, std::string_view shaderConst,
                                   float value)
{
    for (const eng::Ref<eng::MeshRenderer>& renderer : renderers) {
        if (renderer) {
            SetFloat(*renderer, shaderConst, value);
        }
    }
}

void MaterialBlockLookup::ResetBlock(std::span<const eng::Ref<eng::MeshRenderer>> renderers)
{
    for (const eng::Ref<eng::MeshRenderer>& renderer : renderers) {
        if (renderer) {
            renderer->ClearPropertyBlock();
        }
    }
}

void MaterialBlockLookup::Init(eng::World& world)
{
    BlockLookupState& state = Blocks();
    // The old subscription ends before the new one begins, so a second call never leaves two
    // passes running.
    state.Pass.Dispose();
    state.Pass = world.Phase(eng::FramePhase::Update).Subscribe([] { ApplyPass(); });
}

void MaterialBlockLookup::ApplyPass()
{
    BlockLookupState& state = Blocks();
    if (state.InsertQueue.empty()) {
        return;
    }
    for (const eng::MeshRenderer* key : state.InsertQueue) {
        const auto found = state.Lookup.find(key);
        if (found == state.Lookup.end()) {
            continue;
        }
        BlockEntry& entry = found->second;
        entry.Queued = false;
        if (RendererGone(entry)) {
            // Only the values are dropped; the entry stays in the map and still counts in
            // BlockCount.
            entry.Block.Clear();
        } else {
            entry.Renderer->SetPropertyBlock(entry.Block);
        }
    }
    state.InsertQueue.clear();
}

std::size_t MaterialBlockLookup::QueuedCount()
{
    return Blocks().InsertQueue.size();
}

std::size_t MaterialBlockLookup::BlockCount()
{
    return Blocks().Lookup.size();
}

void MaterialBlockLookup::Reset()
{
    BlockLookupState& state = Blocks();
    state.Pass.Dispose();
    state.Lookup.clear();
    state.InsertQueue.clear();
}

} // namespace sightrun
