#include "combat/Enemy000AI.h"

#include <algorithm>

#include "items/G_DropItemUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/fps/FPPause.h"
#include "platform/fps/CharacterMotor.h"
#include "platform/render/MeshRenderer.h"
#include "world/ItemNiku.h"

std::optional<std::vector<glm::vec4>> Enemy000AI::_bkColor;

namespace {
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
} // namespace

void Enemy000AI::Start() {
    _motor = GetComponent<pf::CharacterMotor>();
    _meshRenderer = gameObject()->GetComponentInChildren<pf::MeshRenderer>();
    if (!_motor || !_meshRenderer) {
        pf::Log::Error("Enemy000AI on " + gameObject()->name + ": needs a CharacterMotor and a MeshRenderer");
        return;
    }
    // Its own copies of the materials now, so no frame later has to make them.
    const auto& materials = _meshRenderer->materials();
    if (_bkColor) return;  // the first enemy of the run set the colours for all
    std::vector<glm::vec4> colors;
    for (const auto& m : materials) colors.push_back(m ? m->color : glm::vec4(1.0f));
    _bkColor = std::move(colors);
}

bool Enemy000AI::OnMessage(std::string_view name, const pf::MessageArg& arg) {
    if (name != "Damage") return false;
    float amount = 0.0f;
    if (!pf::MessageFloat(arg, &amount)) return false;
    Damage(amount);
    return true;
}

void Enemy000AI::Update() {
    if (pf::FPPause::Get()) return;  // paused: frozen, colours included
    if (!_motor || !_meshRenderer) return;
    update_damageColor();
    _BlinkTimer.Update();
    _MoveTimer.Update();
    UpdateState();
}

void Enemy000AI::update_damageColor() {
    if (_hp < 0.0f) return;  // the dead stay red
    _setRedColorTime.Update();
    if (_setRedColorTime._IsMove) return;  // still flashing
    if (_bkColor) SetColors(_bkColor->data(), _bkColor->size());
}

void Enemy000AI::SetColors(const glm::vec4* colors, size_t count) {
    auto& materials = _meshRenderer->materials();
    const size_t n = std::min(count, materials.size());
    for (size_t i = 0; i < n; ++i) {
        if (materials[i]) materials[i]->color = colors[i];
    }
}

void Enemy000AI::UpdateState() {
    pf::CharacterMotor& motor = *_motor;
    switch (_state) {
    case STATE::IDLE:
        UpdateIdle();
        break;
    case STATE::JUMP:
        motor.inputMoveDirection = transform().forward();
        if (motor.IsGrounded()) _state = STATE::IDLE;
        break;
    case STATE::ROT:
    case STATE::MOVE:
        break;
    case STATE::DAMAGE:
        if (motor.IsGrounded()) {
            motor.jumping.baseHeight = kJumpHeight;
            _state = STATE::IDLE;
        }
        break;
    case STATE::DIE:
        motor.inputJump = false;
        // One death, one routine: later grounded frames find it started. A second
        // routine would drop a second piece of meat if both woke in one long frame.
        if (motor.IsGrounded() && !_dieRoutine) _dieRoutine = StartRoutine(die());
        break;
    }
}

void Enemy000AI::UpdateIdle() {
    pf::CharacterMotor& motor = *_motor;
    transform().localScale = {kScale, _BlinkTimer._blink ? kSquashScaleY : kScale, kScale};
    const int r = pf::Random::Range(0, _randMAX);
    if (r == 2) {
        transform().Rotate({0.0f, float(pf::Random::Range(-40, 40)), 0.0f});
    } else if (r == 1) {
        _state = STATE::JUMP;
        motor.inputMoveDirection = transform().forward();
        motor.inputJump = true;
    } else if (r != 0) {
        motor.inputMoveDirection = glm::vec3(0.0f);
        motor.inputJump = false;
    }
}

void Enemy000AI::Damage(float damage) {
    if (_hp < 0.0f) return;  // already dead
    if (!_motor || !_meshRenderer) return;
    _hp -= damage;
    _setRedColorTime.Start(kFlashSeconds);
    for (const auto& m : _meshRenderer->materials()) {
        if (m) m->color = kRed;
    }
    _state = STATE::DAMAGE;
    if (_motor->IsGrounded()) {
        _motor->jumping.baseHeight = kHitHopHeight;
        _motor->inputJump = true;
    }
    if (_hp < 0.0f) {  // exactly 0 still lives
        transform().Rotate({0.0f, 0.0f, 90.0f});  // on its side
        _state = STATE::DIE;
    }
}

pf::Routine Enemy000AI::die() {
    co_await pf::WaitForSeconds{1.0f};
    DropItem(transform().position());
    // Gone at the end of the frame; none of its routines resumes after this.
    pf::Engine::Get().Destroy(gameObject());
}

void Enemy000AI::DropItem(glm::vec3 vpos) {
    if (!_dropItemTemplate) return;
    G_DropItemUtil::DropItem(*_dropItemTemplate, vpos, std::make_shared<ItemNiku>());
}
