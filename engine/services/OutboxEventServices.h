#pragma once
// The three event services of the game, all kept in one event outbox: each event becomes a row
// of service "analytics", "attribution" or "social". Nothing is sent from here; a sender
// (OtlpLogSender) delivers the rows.

#include "engine/services/AnalyticsServices.h"

#include <string>
#include <string_view>

namespace eng {

class EventOutbox;

class OutboxEventServices {
public:
    static constexpr std::string_view AnalyticsService = "analytics";
    static constexpr std::string_view AttributionService = "attribution";
    static constexpr std::string_view SocialService = "social";

    /// The services write to `outbox`, which must outlive them.
    explicit OutboxEventServices(EventOutbox& outbox);
    OutboxEventServices(const OutboxEventServices&) = delete;
    OutboxEventServices& operator=(const OutboxEventServices&) = delete;

    IMobileAnalytics& Analytics() { return _analytics; }
    IInstallAttribution& Attribution() { return _attribution; }
    ISocialAppEvents& Social() { return _social; }

private:
    class MobileAnalytics final : public IMobileAnalytics {
    public:
        explicit MobileAnalytics(EventOutbox& outbox) : _outbox(outbox) {}
        void ReportEvent(std::string_view name, const EventParameters& parameters) override;
        /// Writes the queued events to the outbox now, so the sender can deliver them at once.
        void SendBufferedEvents() override;

    private:
        EventOutbox& _outbox;
    };

    /// Keeps what it is told about itself; its events are recorded whether or not it was
    /// initialised, as the real service queues them until it starts.
    class InstallAttribution final : public IInstallAttribution {
    public:
        explicit InstallAttribution(EventOutbox& outbox) : _outbox(outbox) {}
        void SetDeveloperKey(std::string_view key) override { _developerKey = key; }
        void SetDebugMode(bool enabled) override { _debugMode = enabled; }
        void SetApplicationId(std::string_view id) override { _applicationId = id; }
        void Initialise(std::string_view developerKey, std::string_view callbackObjectName) override;
        void TrackEvent(std::string_view name, const EventParameters& parameters) override;

    private:
        EventOutbox& _outbox;
        std::string _developerKey; ///< a secret: never logged
        std::string _applicationId;
        std::string _callbackObjectName;
        bool _debugMode = false;
        bool _initialised = false;
    };

    class SocialAppEvents final : public ISocialAppEvents {
    public:
        explicit SocialAppEvents(EventOutbox& outbox) : _outbox(outbox) {}
        void Initialise() override { _initialised = true; }
        bool IsInitialised() const override { return _initialised; }
        void LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                         const EventParameters* parameters) override;

    private:
        EventOutbox& _outbox;
        bool _initialised = false;
    };

    MobileAnalytics _analytics;
    InstallAttribution _attribution;
    SocialAppEvents _social;
};

} // namespace eng
