/*
 * Turns each signal fired while it is installed into one line of JSON on a stream.
 */
#include "core/TraceRecorder.h"

#include "core/TraceText.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <cmath>

namespace sightrun {

TraceRecorder::TraceRecorder(std::ostream& out) : _out(out)
{
    SignalTrace::Install(this);
}

TraceRecorder::~TraceRecorder()
{
    // A recorder installed later stays in place; only a pointer to this one, which would dangle,
    // is removed.
    if (SignalTrace::Active() == this) {
        SignalTrace::Install(nullptr);
    }
    _out.flush();
}

void TraceRecorder::Record(std::string_view signal, std::string_view payloadJson)
{
    // Microseconds are all a trace needs, and rounding keeps 0.04 from printing as 0.0399999991.
    const double time = std::round(static_cast<double>(eng::Time::UnscaledTimeSinceStart()) * 1e6) / 1e6;
    // The payload is already JSON text and goes in unquoted, while `TraceText` quotes and escapes
    // the name.
    _out << R"({"frame":)" << eng::Time::FrameCount() << R"(,"time":)" << fmt::format("{}", time) << R"(,"signal":)"
         << TraceText(signal) << R"(,"payload":)" << payloadJson << "}\n";
    ++_lines;
}

} // namespace sightrun
