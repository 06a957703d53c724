/*
 * Flattens the interface tree into one draw list. BuildUiDrawList walks the canvases; on the way
 * down Enter draws graphics straight through the mesh builder, but below an open viewport it holds
 * texts back and collects meshes. On the way up Leave emits the viewport's model pass and then the
 * held texts, which puts models between images and labels. The stack of open viewports ties both
 * halves together, so an Enter that opens a viewport needs its matching Leave.
 */
#include "engine/ui/UiRender.h"

#include "engine/core/SceneObject.h"
#include "engine/fx/MeshFilter.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiModelViewport.h"
#include "engine/ui/UiStatics.h"
#include "engine/ui/UiTraversal.h"

#include <vector>

namespace eng {
namespace {

/// A text of a viewport's subtree, held back until the subtree's models are in the list.
struct HeldText {
    const Text* Label = nullptr;
    UiRect Rect;
    Vec2 UnitScale{1.0f};
    float Alpha = 1.0f;
    Mat3 Turn{1.0f};
};

/// A viewport whose subtree the walk is in.
struct OpenViewport {
    const SceneObject* Object = nullptr;
    UiRect Rect;
    bool Clip = false;
    std::size_t FirstMesh = 0;
    // Size of the shared text list when the viewport was entered; entries from here on come from
    // its subtree.
    std::size_t FirstText = 0;
};

/// What one frame's walk over the canvases needs; the lists keep their capacity between frames.
class ListBuilder {
public:
    ListBuilder(UiDrawList& out, int screenHeight, std::vector<HeldText>& texts, std::vector<OpenViewport>& viewports)
        : _out(out), _builder(out, screenHeight), _texts(texts), _viewports(viewports)
    {
        _texts.clear();
        _viewports.clear();
    }

    void Enter(const UiElementVisit& element)
    {
        const SceneObject& object = *element.Object;
        // The viewport is opened before the object's own components are looked at, so a text on
        // the viewport's object itself is held back too.
        if (const auto* viewport = object.GetComponent<UiModelViewport>(); viewport && viewport->IsActiveAndEnabled()) {
            _viewports.push_back({&object, element.Rect, viewport->Clip, _out.ModelMeshes.size(), _texts.size()});
        }
        if (element.Alpha <= 0.0f) {
            return;
        }
        _builder.SetTurn(element.Turn);
        const MeshRenderer* meshRenderer = nullptr;
        const MeshFilter* filter = nullptr;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            const Component& component = object.ComponentAt(i);
            if (!component.IsActiveAndEnabled()) {
                continue;
            }
            if (const auto* graphic = dynamic_cast<const Graphic*>(&component)) {
                const auto* text = dynamic_cast<const Text*>(graphic);
                if (text != nullptr && !_viewports.empty()) {
                    _texts.push_back({text, element.Rect, element.UnitScale, element.Alpha, element.Turn});
                } else {
                    graphic->Draw(element.Rect, element.UnitScale, element.Alpha, _builder);
                }
            } else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&component)) {
                // The first enabled renderer is paired with the first enabled filter, whatever
                // their order among the components.
                meshRenderer = meshRenderer != nullptr ? meshRenderer : mesh;
            } else if (const auto* meshFilter = dynamic_cast<const MeshFilter*>(&component)) {
                filter = filter != nullptr ? filter : meshFilter;
            }
        }
        if (meshRenderer != nullptr && filter != nullptr && !_viewports.empty() &&
            object.Layer() == UiModelViewport::ModelLayer) {
            _out.ModelMeshes.push_back({meshRenderer, filter, element.Placement, element.Alpha});
        }
    }

    /// At the end of a viewport's subtree: its models, then the texts held back.
    void Leave(const UiElementVisit& element)
    {
        // Viewports nest as the walk does, so only the innermost one can be closing here; for an
        // object that opened none there is nothing to do.
        if (_viewports.empty() || _viewports.back().Object != element.Object) {
            return;
        }
        const OpenViewport viewport = _viewports.back();
        _viewports.pop_back();
        if (_out.ModelMeshes.size() > viewport.FirstMesh) {
            _builder.AddModelPass({static_cast<std::uint32_t>(viewport.FirstMesh),
                                   static_cast<std::uint32_t>(_out.ModelMeshes.size() - viewport.FirstMesh),
                                   viewport.Clip, viewport.Rect});
        }
        for (std::size_t i = viewport.FirstText; i < _texts.size(); ++i) {
            const HeldText& held = _texts[i];
            // Each text gets back the turn stored at Enter, since the builder still holds the turn
            // of whatever was drawn last.
            _builder.SetTurn(held.Turn);
            held.Label->Draw(held.Rect, held.UnitScale, held.Alpha, _builder);
        }
        // Drops just the texts drawn above. If an outer viewport held 2 and this one added 3,
        // FirstText is 2, entries 2 to 4 are drawn, and the outer 2 stay for its own Leave.
        _texts.resize(viewport.FirstText);
    }

private:
    UiDrawList& _out;
    UiMeshBuilder _builder;
    std::vector<HeldText>& _texts;
    std::vector<OpenViewport>& _viewports;
};

} // namespace

void BuildUiDrawList(World& world, int screenWidth, int screenHeight, UiDrawList& out)
{
    out.Clear();
    const IVec2 screen(screenWidth, screenHeight);
    Ui::SetScreenSize(screen);
    // Reused between calls on the same thread for their capacity; the old contents are cleared
    // before each walk.
    static thread_local std::vector<Canvas*> canvases;
    static thread_local std::vector<HeldText> texts;
    static thread_local std::vector<OpenViewport> viewports;
    canvases.clear();
    Canvas::CollectRootCanvases(world, canvases);
    ListBuilder builder(out, screenHeight, texts, viewports);
    // One reference captured each, so the visitors fit in std::function without allocating.
    for (const Canvas* canvas : canvases) {
        ForEachUiElement(
            *canvas, screen, [&builder](const UiElementVisit& element) { builder.Enter(element); },
            [&builder](const UiElementVisit& element) { builder.Leave(element); });
    }
    // A run that ended up without triangles is of no use to the renderer.
    if (!out.Commands.empty() && !out.Commands.back().IsModelPass() && out.Commands.back().IndexCount == 0) {
        // Looking at the last command is enough, since UseTexture and AddModelPass both reuse a
        // trailing run that has no indices.
        out.Commands.pop_back();
    }
}

} // namespace eng
