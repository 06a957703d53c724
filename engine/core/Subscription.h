#pragma once
// The one handle of one subscription to an `Event`. The subscription lasts as long as the handle:
// destroying or disposing it ends the subscription, and moving it hands the subscription on.
// Disposing twice, or after the event itself is gone, does nothing.
//
// A handle that nobody keeps ends its subscription at once, so functions returning one are
// `[[nodiscard]]`. Components rarely keep one: `Subscribe(owner, handler)` ties the subscription
// to its owner instead (see `Event`).

#include <cstdint>
#include <memory>
#include <utility>

namespace eng {

class [[nodiscard]] Subscription {
public:
    using DisposeFunction = void (*)(void* eventState, std::uint64_t id);

    Subscription() = default;
    Subscription(std::weak_ptr<void> eventState, DisposeFunction dispose, std::uint64_t id)
        : _eventState(std::move(eventState)), _dispose(dispose), _id(id)
    {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : _eventState(std::move(other._eventState)), _dispose(other._dispose), _id(other._id)
    {
        other._eventState.reset();
    }
    /// Ends the subscription held so far, then takes over `other`'s.
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Dispose();
            _eventState = std::move(other._eventState);
            other._eventState.reset();
            _dispose = other._dispose;
            _id = other._id;
        }
        return *this;
    }
    ~Subscription() { Dispose(); }

    /// Ends the subscription: the handler is not called by fires that begin afterwards.
    void Dispose()
    {
        if (const std::shared_ptr<void> state = _eventState.lock()) {
            _dispose(state.get(), _id);
        }
        _eventState.reset();
    }

    /// False once disposed or moved from, or if the event no longer exists.
    bool IsActive() const { return !_eventState.expired(); }

private:
    std::weak_ptr<void> _eventState;
    DisposeFunction _dispose = nullptr;
    std::uint64_t _id = 0;
};

} // namespace eng
