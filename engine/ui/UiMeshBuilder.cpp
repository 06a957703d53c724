/*
 * Appends vertices and indices to the draw list and cuts the index stream into commands.
 * UseTexture opens or continues a run, Triangle lengthens the last one, and AddModelPass ends it,
 * so the last command is the one being written. Quad goes through Vertex and Triangle.
 */
#include "engine/ui/UiMeshBuilder.h"

namespace eng {

void UiMeshBuilder::UseTexture(const UiTexture* texture)
{
    auto& commands = _out->Commands;
    const bool afterRun = !commands.empty() && !commands.back().IsModelPass();
    if (afterRun && commands.back().Texture == texture) {
        return;
    }
    const auto first = static_cast<std::uint32_t>(_out->Indices.size());
    // A run that got no indices is reused rather than left empty in the list.
    if (afterRun && commands.back().IndexCount == 0) {
        commands.back().Texture = texture;
        commands.back().FirstIndex = first;
        return;
    }
    commands.push_back(UiDrawCommand{texture, first, 0});
}

std::uint32_t UiMeshBuilder::Vertex(Vec2 position, Vec2 uv, const Color& tint)
{
    const auto index = static_cast<std::uint32_t>(_out->Vertices.size());
    if (_turned) {
        // The turn is a map of bottom-left space, so it comes before the flip of y below: on a
        // screen 960 pixels tall, a turned y of 100 is stored as 860.
        position = Vec2(_turn * Vec3(position, 1.0f));
    }
    _out->Vertices.push_back(UiVertex{Vec2(position.x, _screenHeight - position.y), uv, tint});
    return index;
}

void UiMeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // Without an open run the count below would land on no command at all or on a model pass, so a
    // plain white run is started first.
    if (_out->Commands.empty() || _out->Commands.back().IsModelPass()) {
        UseTexture(nullptr);
    }
    _out->Indices.push_back(a);
    _out->Indices.push_back(b);
    _out->Indices.push_back(c);
    _out->Commands.back().IndexCount += 3;
}

void UiMeshBuilder::AddModelPass(const UiModelPass& pass)
{
    auto& commands = _out->Commands;
    const auto index = static_cast<std::int32_t>(_out->ModelPasses.size());
    _out->ModelPasses.push_back(pass);
    const UiDrawCommand command{nullptr, static_cast<std::uint32_t>(_out->Indices.size()), 0, index};
    // A run that got no indices takes the pass's place rather than staying empty in the list.
    if (!commands.empty() && !commands.back().IsModelPass() && commands.back().IndexCount == 0) {
        commands.back() = command;
        return;
    }
    commands.push_back(command);
}

void UiMeshBuilder::Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& tint)
{
    // Texture v runs down while y runs up, so the corners at max.y take uvMin.y.
    const std::uint32_t topLeft = Vertex(Vec2(min.x, max.y), uvMin, tint);
    const std::uint32_t topRight = Vertex(Vec2(max.x, max.y), Vec2(uvMax.x, uvMin.y), tint);
    const std::uint32_t bottomRight = Vertex(Vec2(max.x, min.y), uvMax, tint);
    const std::uint32_t bottomLeft = Vertex(Vec2(min.x, min.y), Vec2(uvMin.x, uvMax.y), tint);
    Triangle(topLeft, topRight, bottomRight);
    Triangle(topLeft, bottomRight, bottomLeft);
}

} // namespace eng
