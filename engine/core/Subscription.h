#pragma once
// A handle to one subscription of an `Event`. Disposing it ends the subscription; disposing it
// again, or after the event itself is gone, does nothing. Copies share the same subscription.

#include <cstdint>
#include <memory>

namespace eng {

class Subscription {
public:
    using DisposeFunction = void (*)(void* eventState, std::uint64_t id);

    Subscription() = default;
    Subscription(std::weak_ptr<void> eventState, DisposeFunction dispose, std::uint64_t id)
        : _eventState(std::move(eventState)), _dispose(dispose), _id(id)
    {}

    /// Ends the subscription: the handler is not called by fires that begin afterwards.
    void Dispose()
    {
        if (const std::shared_ptr<void> state = _eventState.lock()) {
            _dispose(state.get(), _id);
        }
        _eventState.reset();
    }

    /// False once disposed through this handle, or if the event no longer exists.
    bool IsActive() const { return !_eventState.expired(); }

private:
    std::weak_ptr<void> _eventState;
    DisposeFunction _dispose = nullptr;
    std::uint64_t _id = 0;
};

} // namespace eng
