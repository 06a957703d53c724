/*
 * Puts the name of the scene object concerned in front of a log message and hands the line to
 * eng::Log. The three public methods differ only in level and share Write.
 */
#include "utility/C.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

namespace sightrun {
namespace {

// A component stands for the object that owns it. Null, or any other kind of object, gives null,
// and Write then logs the message without a prefix.
const eng::SceneObject* ContextObject(const eng::Object* context)
{
    if (const auto* object = dynamic_cast<const eng::SceneObject*>(context)) {
        return object;
    }
    if (const auto* component = dynamic_cast<const eng::Component*>(context)) {
        return &component->Owner();
    }
    return nullptr;
}

} // namespace

void C::Write(eng::LogLevel level, std::string_view message, const eng::Object* context)
{
    // Tested first, so a disabled log costs neither casts nor formatting.
    if (!eng::Log::Enabled()) {
        return;
    }
    const eng::SceneObject* object = ContextObject(context);
    if (object == nullptr) {
        eng::Log::Write(level, message);
        return;
    }
    // An object named Door and the message "stuck" give "[Door] stuck".
    eng::Log::Write(level, fmt::format("[{}] {}", object->Name(), message));
}

void C::Log(std::string_view message, const eng::Object* context)
{
    Write(eng::LogLevel::Info, message, context);
}
void C::LogWarning(std::string_view message, const eng::Object* context)
{
    Write(eng::LogLevel::Warning, message, context);
}
void C::LogError(std::string_view message, const eng::Object* context)
{
    Write(eng::LogLevel::Error, message, context);
}

} // namespace sightrun
