#pragma once
// Gives a component class its copy and its readable name. Derive game components as
//   class Enemy : public pf::ComponentT<Enemy> { ... };
#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"

namespace pf {

template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::string_view typeName() const override { return TypeName<Derived>(); }
};

} // namespace pf
