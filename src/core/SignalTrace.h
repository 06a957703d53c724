#pragma once
// The hook through which a trace recorder sees every signal fired. With no recorder installed a
// fire pays one pointer test.

#include <string_view>

namespace sightrun {

class SignalTracer {
public:
    virtual ~SignalTracer() = default;
    /// `payloadJson` is the fired value as JSON text ("null" for signals without one).
    virtual void Record(std::string_view signal, std::string_view payloadJson) = 0;
};

class SignalTrace {
public:
    /// The installed recorder, or null.
    static SignalTracer* Active() { return _active; }
    /// Installs `tracer` (null removes it). The caller keeps it alive while it is installed.
    static void Install(SignalTracer* tracer) { _active = tracer; }

private:
    static inline SignalTracer* _active = nullptr;
};

} // namespace sightrun
