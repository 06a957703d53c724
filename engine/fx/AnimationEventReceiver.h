#pragma once
// Receives the events of the animator on its own object: a clip event named "OpenFinished" calls
// the handler registered under that name. A component that answers animation events either
// derives from this class and registers its handlers when it wakes, or sits next to one:
//
//     receiver.On("OpenFinished", [this] { _open = true; });
//
// Only receivers that are active and enabled are called. Content may place a plain receiver
// ({"type": "AnimationEventReceiver"}) for code to fill with handlers.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class AnimationEventReceiver : public Component {
public:
    /// Runs `handler` for each event named `name`, replacing an earlier handler of that name.
    void On(std::string name, std::function<void()> handler);
    /// Forgets the handler of `name`, if any.
    void Off(std::string_view name);
    bool Handles(std::string_view name) const;

    /// Runs the handler of `name`; false when there is none. A handler may replace or remove
    /// itself while it runs.
    bool Invoke(std::string_view name);

private:
    static const AutoRegister Registration;

    std::map<std::string, std::function<void()>, std::less<>> _handlers;
};

} // namespace eng
