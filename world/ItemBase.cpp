/*
 * The constructor takes no count, so a clone receives it afterwards.
 */
#include "world/ItemBase.h"

std::shared_ptr<ItemBase> ItemBase::Clone() const {
    auto copy = std::make_shared<ItemBase>(_id, _name, _uv2d);
    copy->_Count = _Count;
    return copy;
}
