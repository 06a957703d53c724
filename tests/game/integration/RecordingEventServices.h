/*
 * Stands in for the real event services and turns calls to them into text that a test can compare.
 * The constructor puts the addresses of three inner recorders into the global `EventServices`, and
 * code that reports through those pointers lands in the recorders. Each one formats its call and
 * appends it to the one `Journal` they share by reference, which is what keeps the order across
 * services. The destructor resets the globals, so the object must outlive the code that reports to
 * it.
 */
#pragma once
// The three event services as recorders: every call becomes one line of a shared journal, in
// the order the calls came, such as
//     "attribution level_start {level=5}"
//     "analytics send buffered"
//     "social fb_mobile_level_achieved +1 {fb_level=4}"
// Installed into `EventServices` for the length of a test.

#include "integration/EventServices.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sightrun::test {

class RecordingEventServices {
public:
    RecordingEventServices()
    {
        EventServices::Analytics = &_analytics;
        EventServices::Attribution = &_attribution;
        EventServices::Social = &_social;
    }
    // Nothing installed earlier is saved or put back, so two of these must not overlap: the end of
    // one would also remove the other's recorders.
    ~RecordingEventServices() { EventServices::Reset(); }
    // A copied recorder would still write to the journal of the source, and destroying the copy
    // would reset the services while the source is in use.
    RecordingEventServices(const RecordingEventServices&) = delete;
    RecordingEventServices& operator=(const RecordingEventServices&) = delete;

    /// Whether the social service's `Initialise` succeeds.
    void SetSocialInitialises(bool initialises) { _social.Initialises = initialises; }

    // Declared before the recorders that refer to it, so it is built before them and destroyed
    // after them.
    std::vector<std::string> Journal;

private:
    static std::string Event(std::string_view service, std::string_view name, std::optional<double> value,
                             const eng::EventParameters* parameters)
    {
        std::string line = fmt::format("{} {}", service, name);
        // Tests whether a value was given, not its size, so a value of 0 is still written.
        if (value) {
            line += fmt::format(" +{}", *value);
        }
        // A null pointer leaves the braces out, while an empty set of parameters gives " {}", so
        // the journal tells the two apart.
        if (parameters != nullptr) {
            std::vector<std::string> pairs;
            for (const auto& [key, text] : *parameters) {
                pairs.push_back(fmt::format("{}={}", key, text));
            }
            // Doubled braces print as single ones and the inner pair takes the joined text: a=1
            // and b=2 become " {a=1, b=2}".
            line += fmt::format(" {{{}}}", fmt::join(pairs, ", "));
        }
        return line;
    }

    struct Analytics final : eng::IMobileAnalytics {
        explicit Analytics(std::vector<std::string>& journal) : Journal(journal) {}
        void ReportEvent(std::string_view name, const eng::EventParameters& parameters) override
        {
            Journal.push_back(Event("analytics", name, std::nullopt, &parameters));
        }
        void SendBufferedEvents() override { Journal.emplace_back("analytics send buffered"); }
        std::vector<std::string>& Journal;
    };

    struct Attribution final : eng::IInstallAttribution {
        explicit Attribution(std::vector<std::string>& journal) : Journal(journal) {}
        void SetDeveloperKey(std::string_view key) override
        {
            Journal.push_back(fmt::format("attribution developer key '{}'", key));
        }
        void SetDebugMode(bool enabled) override { Journal.push_back(fmt::format("attribution debug {}", enabled)); }
        void SetApplicationId(std::string_view id) override
        {
            Journal.push_back(fmt::format("attribution application '{}'", id));
        }
        void Initialise(std::string_view developerKey, std::string_view callbackObjectName) override
        {
            Journal.push_back(fmt::format("attribution initialise '{}' '{}'", developerKey, callbackObjectName));
        }
        void TrackEvent(std::string_view name, const eng::EventParameters& parameters) override
        {
            Journal.push_back(Event("attribution", name, std::nullopt, &parameters));
        }
        std::vector<std::string>& Journal;
    };

    struct Social final : eng::ISocialAppEvents {
        explicit Social(std::vector<std::string>& journal) : Journal(journal) {}
        void Initialise() override
        {
            Journal.emplace_back("social initialise");
            // The outcome is copied at the time of the call, so `SetSocialInitialises(false)` must
            // come before it. The attempt is in the journal even when it fails.
            Initialised = Initialises;
        }
        bool IsInitialised() const override { return Initialised; }
        void LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                         const eng::EventParameters* parameters) override
        {
            // Written whether or not the service is initialised, so an event sent too early shows
            // up in the journal.
            Journal.push_back(Event("social", name, valueToSum, parameters));
        }
        std::vector<std::string>& Journal;
        bool Initialises = true;
        bool Initialised = false;
    };

    Analytics _analytics{Journal};
    Attribution _attribution{Journal};
    Social _social{Journal};
};

} // namespace sightrun::test
