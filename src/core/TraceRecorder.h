#pragma once
// Writes one JSON line per signal fired:
//   {"frame":12,"time":0.2,"signal":"LevelLoaded","payload":0}
// `frame` counts completed frames, `time` is unscaled seconds since the first frame.

#include "core/SignalTrace.h"

#include <cstddef>
#include <ostream>

namespace sightrun {

class TraceRecorder final : public SignalTracer {
public:
    /// Writes to `out`, which must outlive the recorder. Installs itself; uninstalls on destruction.
    explicit TraceRecorder(std::ostream& out);
    ~TraceRecorder() override;
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    void Record(std::string_view signal, std::string_view payloadJson) override;

    std::size_t LinesWritten() const { return _lines; }

private:
    std::ostream& _out;
    std::size_t _lines = 0;
};

} // namespace sightrun
