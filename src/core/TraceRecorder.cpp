#include "core/TraceRecorder.h"

#include "core/TraceText.h"
#include "engine/core/Time.h"

namespace sightrun {

TraceRecorder::TraceRecorder(std::ostream& out) : _out(out) { SignalTrace::Install(this); }

TraceRecorder::~TraceRecorder()
{
    if (SignalTrace::Active() == this) {
        SignalTrace::Install(nullptr);
    }
    _out.flush();
}

void TraceRecorder::Record(std::string_view signal, std::string_view payloadJson)
{
    _out << R"({"frame":)" << eng::Time::FrameCount() << R"(,"time":)" << TraceText(eng::Time::UnscaledTimeSinceStart())
         << R"(,"signal":)" << TraceText(signal) << R"(,"payload":)" << payloadJson << "}\n";
    ++_lines;
}

} // namespace sightrun
