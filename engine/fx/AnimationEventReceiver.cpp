/*
 * Keeps one handler per event name and runs it when the animator dispatches an event of that name.
 */
#include "engine/fx/AnimationEventReceiver.h"

namespace eng {

const AutoRegister AnimationEventReceiver::Registration([] {
    Register<AnimationEventReceiver>("AnimationEventReceiver");
});

void AnimationEventReceiver::On(std::string name, std::function<void()> handler)
{
    _handlers[std::move(name)] = std::move(handler);
}

void AnimationEventReceiver::Off(std::string_view name)
{
    if (const auto it = _handlers.find(name); it != _handlers.end()) {
        _handlers.erase(it);
    }
}

bool AnimationEventReceiver::Handles(std::string_view name) const
{
    return _handlers.find(name) != _handlers.end();
}

bool AnimationEventReceiver::Invoke(std::string_view name)
{
    const auto it = _handlers.find(name);
    // On stores an empty function as given, so Handles can be true for a name that Invoke refuses;
    // calling an empty std::function would throw.
    if (it == _handlers.end() || !it->second) {
        return false;
    }
    // A copy, so that the handler survives replacing or removing itself.
    const std::function<void()> handler = it->second;
    handler();
    return true;
}

} // namespace eng
