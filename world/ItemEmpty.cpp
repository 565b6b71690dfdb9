/*
 * Builds the one shared empty item on the first call.
 */
#include "world/ItemEmpty.h"

const std::shared_ptr<ItemEmpty>& ItemEmpty::Instance() {
    static const std::shared_ptr<ItemEmpty> instance = std::make_shared<ItemEmpty>();
    return instance;
}
