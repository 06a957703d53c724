#pragma once
// A synchronous multicast event. Handlers are called in subscription order with the fired
// arguments; a fire delivers to the handlers subscribed when it began (a snapshot), so handlers
// may subscribe, dispose and fire again freely while a delivery runs.
//
// The handler list is copied on subscribe and dispose, never on fire: a fire takes a reference to
// the current list and allocates nothing.
//
// Who ends a subscription:
// - `Subscribe(handler)` returns the `Subscription`; it ends when that handle is destroyed.
// - `Subscribe(owner, handler)` ties it to the component `owner`: it ends when the owner is
//   destroyed (at the end of the frame of its `Destroy`), not when it is disabled. For
//   subscriptions made once, at creation.
// - `SubscribeWhileEnabled(owner, handler)` ends it when the owner is next disabled (just before
//   its `OnDisable`), or destroyed. For subscriptions made in `OnEnable`, so that each enable
//   makes one and none outlives its disable.

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds `handler` after the existing ones. It is not called by a delivery already running.
    /// The subscription lasts as long as the returned handle.
    [[nodiscard]] Subscription Subscribe(Handler handler)
    {
        State& state = *_state;
        const std::uint64_t id = ++state.lastId;
        List* next = List::Create(state.list, state.list ? state.list->entries.size() + 1 : 1);
        next->entries.push_back(Entry{id, std::move(handler)});
        state.Replace(next);
        return Subscription(std::weak_ptr<void>(_state), &State::Dispose, id);
    }

    /// Adds `handler` until `owner` is destroyed.
    void Subscribe(Component& owner, Handler handler) { owner.Bind(Subscribe(std::move(handler))); }

    /// Adds `handler` until `owner` is next disabled or destroyed.
    void SubscribeWhileEnabled(Component& owner, Handler handler)
    {
        owner.BindWhileEnabled(Subscribe(std::move(handler)));
    }

    /// Calls every handler that was subscribed when this call began, in subscription order.
    void Fire(Args... args) const
    {
        List* list = _state->list;
        if (list == nullptr) {
            return;
        }
        ++list->refs; // keeps this snapshot alive if a handler replaces the list
        for (const Entry& entry : list->entries) {
            entry.handler(args...);
        }
        List::Release(list);
    }

    std::size_t SubscriberCount() const { return _state->list ? _state->list->entries.size() : 0; }

    /// Ends every subscription (their handles then do nothing).
    void Clear() { _state->Replace(nullptr); }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };

    // An immutable handler list with a plain (non-atomic) share count: events live on the main
    // thread only, and an atomic count would cost every fire.
    struct List {
        int refs = 1;
        std::vector<Entry> entries;

        static List* Create(const List* copyOf, std::size_t capacity)
        {
            auto* list = new List();
            list->entries.reserve(capacity);
            if (copyOf != nullptr) {
                list->entries = copyOf->entries;
            }
            return list;
        }
        static void Release(List* list)
        {
            if (--list->refs == 0) {
                delete list;
            }
        }
    };

    struct State {
        List* list = nullptr;
        std::uint64_t lastId = 0;

        ~State() { Replace(nullptr); }

        void Replace(List* next)
        {
            List* old = std::exchange(list, next);
            if (old != nullptr) {
                List::Release(old);
            }
        }

        static void Dispose(void* opaque, std::uint64_t id)
        {
            auto& state = *static_cast<State*>(opaque);
            if (state.list == nullptr) {
                return;
            }
            const std::vector<Entry>& entries = state.list->entries;
            std::size_t index = 0;
            while (index < entries.size() && entries[index].id != id) {
                ++index;
            }
            if (index == entries.size()) {
                return;
            }
            if (entries.size() == 1) {
                state.Replace(nullptr);
                return;
            }
            auto* next = new List();
            next->entries.reserve(entries.size() - 1);
            for (const Entry& entry : entries) {
                if (entry.id != id) {
                    next->entries.push_back(entry);
                }
            }
            state.Replace(next);
        }
    };

    std::shared_ptr<State> _state;
};

} // namespace eng
