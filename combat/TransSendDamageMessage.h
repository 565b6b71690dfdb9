#pragma once
// Sits on a hit part of a model and passes every "Damage" on to the object that owns
// the health: `_targetName` names a child of this object, or a slash-separated path
// to a deeper one ("Body/Core"). The amount goes to the target and everything below
// it. A relay whose target is missing says so once when it starts and then lets
// hits fall through.
#include <string>
#include <string_view>

#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {
class GameObject;
}

class TransSendDamageMessage : public pf::ComponentT<TransSendDamageMessage> {
public:
    std::string _targetName;
    pf::Ref<pf::GameObject> _target;  // looked up when the relay starts

    void Start() override;
    bool OnMessage(std::string_view name, const pf::MessageArg& arg) override;
    void Damage(float damage);
};
