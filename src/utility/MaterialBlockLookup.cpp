#include "utility/MaterialBlockLookup.h"

#include "engine/core/Subscription.h"
#include "engine/core/World.h"

#include <unordered_map>
#include <vector>

namespace sightrun {
namespace {

struct Entry {
    eng::Ref<eng::MeshRenderer> renderer;
    eng::MaterialPropertyBlock block;
    bool queued = false;
};

struct LookupState {
    // Keyed by address; each entry's reference tells whether the key still names the renderer it
    // was made for, since a freed renderer's address can be reused by a new one.
    std::unordered_map<const eng::MeshRenderer*, Entry> lookup;
    std::vector<const eng::MeshRenderer*> insertQueue;
    eng::Subscription pass;
};

LookupState& State()
{
    // Never destroyed: renderers may be freed while static objects are torn down at exit.
    static LookupState& state = *new LookupState;
    return state;
}

bool Gone(const Entry& entry)
{
    const eng::MeshRenderer* renderer = entry.renderer.Get();
    return renderer == nullptr || renderer->IsDestroying();
}

Entry& EntryOf(eng::MeshRenderer& renderer)
{
    Entry& entry = State().lookup[&renderer];
    if (entry.renderer.Get() != &renderer) {
        // A new renderer, or one that took over a freed renderer's address: start it afresh.
        entry.renderer = &renderer;
        entry.block.Clear();
    }
    return entry;
}

void Queue(Entry& entry, const eng::MeshRenderer& renderer)
{
    if (!entry.queued) {
        entry.queued = true;
        State().insertQueue.push_back(&renderer);
    }
}

} // namespace

eng::MaterialPropertyBlock& MaterialBlockLookup::FetchBlock(eng::MeshRenderer& renderer)
{
    return EntryOf(renderer).block;
}

void MaterialBlockLookup::SetColor(eng::MeshRenderer& renderer, std::string_view shaderConst, const eng::Color& color)
{
    Entry& entry = EntryOf(renderer);
    entry.block.SetColor(shaderConst, color);
    Queue(entry, renderer);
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
    Entry& entry = EntryOf(renderer);
    entry.block.SetFloat(shaderConst, value);
    Queue(entry, renderer);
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
    LookupState& state = State();
    state.pass.Dispose();
    state.pass = world.Phase(eng::FramePhase::Update).Subscribe([] { ApplyPass(); });
}

void MaterialBlockLookup::ApplyPass()
{
    LookupState& state = State();
    if (state.insertQueue.empty()) {
        return;
    }
    for (const eng::MeshRenderer* key : state.insertQueue) {
        const auto found = state.lookup.find(key);
        if (found == state.lookup.end()) {
            continue;
        }
        Entry& entry = found->second;
        entry.queued = false;
        if (Gone(entry)) {
            entry.block.Clear();
        } else {
            entry.renderer->SetPropertyBlock(entry.block);
        }
    }
    state.insertQueue.clear();
}

std::size_t MaterialBlockLookup::QueuedCount()
{
    return State().insertQueue.size();
}

std::size_t MaterialBlockLookup::BlockCount()
{
    return State().lookup.size();
}

void MaterialBlockLookup::Reset()
{
    LookupState& state = State();
    state.pass.Dispose();
    state.lookup.clear();
    state.insertQueue.clear();
}

} // namespace sightrun
