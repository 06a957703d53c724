/*
 * Turns calls on three separate service interfaces into entries of one shared EventOutbox, each
 * tagged with the name of its service. Recording does not depend on any Initialise call having
 * come first.
 */
#include "engine/services/OutboxEventServices.h"

#include "engine/services/EventOutbox.h"

namespace eng {

OutboxEventServices::OutboxEventServices(EventOutbox& outbox)
    : _analytics(outbox), _attribution(outbox), _social(outbox)
{}

void OutboxEventServices::MobileAnalytics::ReportEvent(std::string_view name, const EventParameters& parameters)
{
    _outbox.Add(AnalyticsService, name, &parameters, std::nullopt);
}

void OutboxEventServices::MobileAnalytics::SendBufferedEvents()
{
    _outbox.Flush();
}

// Replaces a key given earlier through SetDeveloperKey.
void OutboxEventServices::InstallAttribution::Initialise(std::string_view developerKey,
                                                         std::string_view callbackObjectName)
{
    _developerKey = developerKey;
    _callbackObjectName = callbackObjectName;
    _initialised = true;
}

void OutboxEventServices::InstallAttribution::TrackEvent(std::string_view name, const EventParameters& parameters)
{
    _outbox.Add(AttributionService, name, &parameters, std::nullopt);
}

void OutboxEventServices::SocialAppEvents::LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                                                       const EventParameters* parameters)
{
    // Only this service passes a value on, and its parameters may be null; the other two pass the
    // address of a reference.
    _outbox.Add(SocialService, name, parameters, valueToSum);
}

} // namespace eng
