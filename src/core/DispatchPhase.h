#pragma once
// One phase of the dispatcher: its live set and its two buffers of pending starts and stops.
//
// Starts and stops only touch the buffers. A dispatch applies the stops, then the starts, then
// calls every live element with one delta time. A callback that throws is logged and its element
// is queued for removal; the rest of the step goes on.

#include "core/IUpdatable.h"
#include "engine/core/IndexedSet.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace sightrun {

/// "std::runtime_error" for the exception being handled; C++ keeps no stack trace, so the
/// dispatcher's log names the exception's type in its place.
std::string CurrentExceptionTypeName();

template <typename T>
class DispatchPhase {
public:
    void Start(T& element)
    {
        _removeBuffer.Erase(element);
        _insertBuffer.Insert(element);
    }

    void Stop(T& element)
    {
        _insertBuffer.Erase(element);
        _removeBuffer.Insert(element);
    }

    /// Takes a dying element out of every set. During a dispatch it leaves a hole that the walk
    /// skips, so the element is never called after it is gone.
    void Forget(T& element)
    {
        _live.Erase(element);
        _insertBuffer.Erase(element);
        _removeBuffer.Erase(element);
    }

    /// One dispatch step; `call(element, deltaTime)` is the phase's callback.
    template <typename Call>
    void Dispatch(float deltaTime, std::string_view label, Call&& call)
    {
        _removeBuffer.ForEach([this](T& element) { _live.Erase(element); });
        _removeBuffer.Clear();
        _insertBuffer.ForEach([this](T& element) { _live.Insert(element); });
        _insertBuffer.Clear();
        _live.Compact();

        _live.ForEach([&](T& element) {
            // A callback boundary: one element's failure must not end the step for the others.
            try {
                call(element, deltaTime);
            } catch (const std::exception& e) {
                Drop(element, label, e.what());
            } catch (...) {
                Drop(element, label, "unknown exception");
            }
        });
        _live.Compact();
    }

    bool IsLive(T& element) const { return _live.Contains(element); }
    bool IsPendingStart(T& element) const { return _insertBuffer.Contains(element); }
    bool IsPendingStop(T& element) const { return _removeBuffer.Contains(element); }
    std::size_t LiveCount() const { return _live.Size(); }

    void Reserve(std::size_t capacity)
    {
        _live.Reserve(capacity);
        _insertBuffer.Reserve(capacity);
        _removeBuffer.Reserve(capacity);
    }

    void Clear()
    {
        _live.Clear();
        _insertBuffer.Clear();
        _removeBuffer.Clear();
    }

private:
    void Drop(T& element, std::string_view label, std::string_view message)
    {
        eng::Log::Error("{}Unhandled ex:: {} Stack: {}", label, message, CurrentExceptionTypeName());
        // Queued for removal only: a start made in this frame, before or after the throw, still
        // wins at the next dispatch because insertions are applied after removals.
        _removeBuffer.Insert(element);
    }

    eng::IndexedSet<T, &DispatchSlots<T>::Live> _live;
    eng::IndexedSet<T, &DispatchSlots<T>::Insert> _insertBuffer;
    eng::IndexedSet<T, &DispatchSlots<T>::Remove> _removeBuffer;
};

} // namespace sightrun
