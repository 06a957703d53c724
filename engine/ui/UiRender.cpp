#include "engine/ui/UiRender.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiStatics.h"
#include "engine/ui/UiTraversal.h"

#include <vector>

namespace eng {

void BuildUiDrawList(World& world, int screenWidth, int screenHeight, UiDrawList& out)
{
    out.Clear();
    const IVec2 screen(screenWidth, screenHeight);
    Ui::SetScreenSize(screen);
    static thread_local std::vector<Canvas*> canvases;
    canvases.clear();
    Canvas::CollectRootCanvases(world, canvases);
    UiMeshBuilder builder(out, screenHeight);
    for (const Canvas* canvas : canvases) {
        ForEachUiElement(*canvas, screen, [&](const UiElementVisit& element) {
            if (element.Alpha <= 0.0f) {
                return;
            }
            builder.SetTurn(element.Turn);
            for (std::size_t i = 0; i < element.Object->ComponentCount(); ++i) {
                auto* graphic = dynamic_cast<const Graphic*>(&element.Object->ComponentAt(i));
                if (graphic != nullptr && graphic->IsActiveAndEnabled()) {
                    graphic->Draw(element.Rect, element.UnitScale, element.Alpha, builder);
                }
            }
        });
    }
    // A run that ended up without triangles is of no use to the renderer.
    if (!out.Commands.empty() && out.Commands.back().IndexCount == 0) {
        out.Commands.pop_back();
    }
}

} // namespace eng
