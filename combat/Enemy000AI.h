#pragma once
// The small wandering enemy: a cube creature that squashes in place, now and then
// turns or hops forward, flashes red and hops when hit, falls on its side once its
// health drops below 0, and a second after it lands leaves a piece of meat and is gone.
// It walks through the character motor on its own object and tints the materials of
// the first mesh renderer on it or below it.
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/BlinkTimer.h"
#include "core/MoveTimer.h"
#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace pf {
class CharacterMotor;
class GameObject;
class MeshRenderer;
} // namespace pf

class Enemy000AI : public pf::ComponentT<Enemy000AI> {
public:
    enum class STATE : int32_t { IDLE = 0, JUMP = 1, ROT = 2, MOVE = 3, DAMAGE = 4, DIE = 5 };

    static constexpr float kScale = 0.01f;         // the model is authored at 100 units a world unit
    static constexpr float kSquashScaleY = 0.0095f;  // 95 % height, every other half second
    static constexpr float kJumpHeight = 1.0f;
    static constexpr float kHitHopHeight = 0.5f;
    static constexpr float kFlashSeconds = 1.0f;

    float _hp = 2.0f;  // dead once below 0
    STATE _state = STATE::IDLE;
    int _randMAX = 15;  // exclusive bound of the idle roll
    BlinkTimer _BlinkTimer{0.5f};
    MoveTimer_Reset _setRedColorTime;
    float _speed = 1.0f;             // kept for designers; nothing reads it
    MoveTimer_NoReset _MoveTimer;    // advanced every frame; nothing reads it
    pf::GameObject* _dropItemTemplate = nullptr;  // the pickup the meat is dropped with
    pf::Ref<pf::CharacterMotor> _motor;
    pf::Ref<pf::MeshRenderer> _meshRenderer;
    pf::RoutineId _dieRoutine;  // the death routine, once the dead enemy has landed

    // The base colours of the material slots, filled by the first enemy that starts and
    // kept for the rest of the run: every enemy shares one material layout.
    static std::optional<std::vector<glm::vec4>> _bkColor;

    void Start() override;
    void Update() override;
    bool OnMessage(std::string_view name, const pf::MessageArg& arg) override;

    void Damage(float damage);
    // Waits a second of game time, drops the meat where the enemy lies and removes it.
    pf::Routine die();
    void DropItem(glm::vec3 vpos);
    void update_damageColor();

private:
    void UpdateState();
    void UpdateIdle();
    void SetColors(const glm::vec4* colors, size_t count);
};
