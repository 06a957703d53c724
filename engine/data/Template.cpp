/*
 * Reads a template's root name from its plan, or gives an empty name while there is none.
 */
#include "engine/data/Template.h"

#include "engine/data/detail/Plan.h"

namespace eng {

Template::Template() = default;
Template::~Template() = default;

const std::string& Template::RootName() const
{
    static const std::string None;
    return _plan ? _plan->Name : None;
}

} // namespace eng
