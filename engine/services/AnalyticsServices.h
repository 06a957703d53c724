#pragma once
// The three event services the game reports to, as it sees them: a mobile analytics service, an
// install-attribution service and a social network's app-event logger. The game only tells them
// what happened; it never waits for them nor reads anything back. All calls are made on the main
// thread and must return at once: whatever a backend does with an event (keep it, deliver it)
// happens off the frame.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

/// An event's parameters, names and values, in the order they were added. The texts are the
/// caller's (constants and cached number texts) and need only live for the length of the call, so
/// a caller can keep one list, clear it before each event and send events without making text.
using EventParameters = std::vector<std::pair<std::string_view, std::string_view>>;

class IMobileAnalytics {
public:
    virtual ~IMobileAnalytics() = default;
    virtual void ReportEvent(std::string_view name, const EventParameters& parameters) = 0;
    /// Asks for the events reported so far to be sent now rather than with the next batch.
    virtual void SendBufferedEvents() = 0;
};

class IInstallAttribution {
public:
    virtual ~IInstallAttribution() = default;
    virtual void SetDeveloperKey(std::string_view key) = 0;
    virtual void SetDebugMode(bool enabled) = 0;
    virtual void SetApplicationId(std::string_view id) = 0;
    /// Starts the service; `callbackObjectName` names the scene object that would receive its
    /// answers.
    virtual void Initialise(std::string_view developerKey, std::string_view callbackObjectName) = 0;
    virtual void TrackEvent(std::string_view name, const EventParameters& parameters) = 0;
};

class ISocialAppEvents {
public:
    virtual ~ISocialAppEvents() = default;
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    /// Logs `name`, with a value the service sums over events of that name when one is given.
    virtual void LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                             const EventParameters* parameters) = 0;
};

} // namespace eng
