/*
 * Ties each object to its anchor, which is cleared only after derived destructors have run.
 */
#include "engine/core/Object.h"

namespace eng {

Object::Object() : _anchor(std::make_shared<detail::ObjectAnchor>())
{
    _anchor->object = this;
}

Object::~Object()
{
    _anchor->object = nullptr;
}

} // namespace eng
