/*
 * Registers the float and integer ranged records through one template, so both expose the same
 * four field names to content.
 */
#include "utility/RangedValue.h"

#include "engine/data/TypeRegistry.h"

namespace sightrun {

/// Registers the two ranged records as field values of content.
struct RangedValueRegistration {
    template <typename R>
    static void Fields(std::string name)
    {
        // The bounds are private; RangedValue's friend declaration for this struct is what lets
        // their addresses be taken here.
        eng::Register<R>(std::move(name))
            .Field("MinValue", &R::MinValue)
            .Field("MaxValue", &R::MaxValue)
            .Field("rangeMin", &R::_rangeMin)
            .Field("rangeMax", &R::_rangeMax);
    }

    static void Run()
    {
        Fields<RangedFloat>("RangedFloat");
        Fields<RangedInt>("RangedInt");
    }
};

namespace {
const eng::AutoRegister RangedValueTypes(&RangedValueRegistration::Run);
}

} // namespace sightrun
