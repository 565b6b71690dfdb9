#include "combat/TransSendDamageMessage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void TransSendDamageMessage::Start() {
    pf::Transform* found = transform().Find(_targetName);
    _target = found ? found->gameObject() : nullptr;
    if (!_target) pf::Log::Info("notFound : " + _targetName);
}

bool TransSendDamageMessage::OnMessage(std::string_view name, const pf::MessageArg& arg) {
    if (name != "Damage") return false;
    float amount = 0.0f;
    if (!pf::MessageFloat(arg, &amount)) return false;
    Damage(amount);
    return true;
}

void TransSendDamageMessage::Damage(float damage) {
    // Not found at start: nothing to pass on, and the start line already said why.
    pf::GameObject* target = _target.get();
    if (!target) return;
    target->BroadcastMessage("Damage", damage, false);
}
