#pragma once
// Typed, synchronous broadcasts. `Signal<>` carries no value, `Signal<T>` one, `Signal<T1, T2>`
// two in a `NonAllocTuple`. A fire reaches, in subscription order, every subscriber present when
// it began; a subscriber may fire again (a nested, complete delivery), subscribe or dispose while
// a delivery runs. Firing allocates nothing. A signal keeps no value and replays nothing.
// Subscriptions end as `eng::Event`'s do: with their handle, their owner, or their owner's disable.

#include "core/NonAllocTuple.h"
#include "core/SignalTrace.h"
#include "core/TraceText.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string_view>
#include <utility>

namespace sightrun {

/// What every signal shares: a name (for traces and logs) and the means to drop subscribers.
class SignalBase {
public:
    explicit SignalBase(std::string_view name) : _name(name) {}
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;
    virtual ~SignalBase() = default;

    std::string_view Name() const { return _name; }
    /// Ends every subscription (tests reset the hub between cases with this).
    virtual void Clear() = 0;
    virtual std::size_t SubscriberCount() const = 0;

private:
    std::string_view _name;
};

template <typename... Ts>
class Signal;

/// Common body of the three signal shapes; `Value` is what subscribers receive.
template <typename... Value>
class SignalOf : public SignalBase {
public:
    using SignalBase::SignalBase;

    /// Subscribes `handler` for as long as the returned handle lives.
    template <typename Handler>
    [[nodiscard]] eng::Subscription Subscribe(Handler&& handler)
    {
        return _signalStream.Subscribe(std::forward<Handler>(handler));
    }

    /// Subscribes `handler` until `owner` is destroyed.
    template <typename Handler>
    void Subscribe(eng::Component& owner, Handler&& handler)
    {
        _signalStream.Subscribe(owner, std::forward<Handler>(handler));
    }

    /// Subscribes `handler` until `owner` is next disabled or destroyed (for `OnEnable`).
    template <typename Handler>
    void SubscribeWhileEnabled(eng::Component& owner, Handler&& handler)
    {
        _signalStream.SubscribeWhileEnabled(owner, std::forward<Handler>(handler));
    }

    void Clear() override { _signalStream.Clear(); }
    std::size_t SubscriberCount() const override { return _signalStream.SubscriberCount(); }

protected:
    template <typename... Args>
    void Deliver(const Args&... value) const
    {
        if (SignalTracer* tracer = SignalTrace::Active()) [[unlikely]] {
            if constexpr (sizeof...(Args) == 0) {
                tracer->Record(Name(), "null");
            } else {
                tracer->Record(Name(), TraceText(value...));
            }
        }
        _signalStream.Fire(value...);
    }

private:
    eng::Event<const Value&...> _signalStream;
};

template <>
class Signal<> : public SignalOf<> {
public:
    using SignalOf::SignalOf;
    void Fire() const { Deliver(); }
};

template <typename T>
class Signal<T> : public SignalOf<T> {
public:
    using SignalOf<T>::SignalOf;
    void Fire(const T& data) const { this->Deliver(data); }
};

template <typename T1, typename T2>
class Signal<T1, T2> : public SignalOf<NonAllocTuple<T1, T2>> {
public:
    using SignalOf<NonAllocTuple<T1, T2>>::SignalOf;
    void Fire(const T1& data, const T2& data2) const { this->Deliver(NonAllocTuple<T1, T2>{data, data2}); }
};

} // namespace sightrun
