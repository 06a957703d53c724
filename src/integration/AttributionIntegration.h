#pragma once
// Starts the install-attribution service of the run at its first frame: its developer key, its
// debug mode, the application's identifier, then its initialisation with this object's name as
// the receiver of its answers. Without an installed service it does nothing.

#include "engine/core/Component.h"

#include <string>

namespace eng {
class AutoRegister;
}

namespace sightrun {

class AttributionIntegration final : public eng::Component {
public:
    static const eng::AutoRegister Registration;

protected:
    void Start() override;

private:
    /// The service's developer key (content key "DevKey"); empty unless content gives one. A
    /// secret: it is handed to the service and never logged.
    std::string _devKey;
    /// The service's debug mode (content key "_enableDebug").
    bool _enableDebug = false;
};

} // namespace sightrun
