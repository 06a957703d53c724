/*
 * Registers a pooled placeholder for shop pages and attaches it through its pooled base.
 */
#include "ui/shop/EmptyItem.h"

#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister EmptyItem::Registration([] { eng::Register<EmptyItem>("EmptyItem").Base<PooledComponent>(); });

void EmptyItem::AttachTo(eng::Transform& parent)
{
    AttachElementTo(parent);
}

} // namespace sightrun
