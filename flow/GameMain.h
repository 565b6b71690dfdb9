#pragma once
// The driver of the play scene: creates the stage when it starts and hands it
// every frame, also while game time stands still (the stage's waits run on game
// time themselves).
#include <memory>

#include "flow/StageBase.h"
#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"

namespace pf {
class FPEventBus;
class GameObject;
} // namespace pf

class GameMain : public pf::ComponentT<GameMain> {
public:
    pf::Ref<pf::GameObject> _playerObj;  // the scene may set it; nothing reads it
    pf::Ref<pf::FPEventBus> _Player;     // the same
    std::unique_ptr<StageBase> _stage;   // made when this starts

    // The last GameMain that started.
    static inline pf::Ref<GameMain> Instance;

    GameMain() = default;
    // A copy gets its own stage when it starts.
    GameMain(const GameMain& o) : pf::ComponentT<GameMain>(o), _playerObj(o._playerObj), _Player(o._Player) {}

    // Play begins in GAMEPLAY, whatever state the last visit ended in (the ending's
    // ENDING would leave Escape, the windows and autosave dead), except after a Save
    // and exit: that visit opens with the configuration window, paused, and Resume.
    void Awake() override;
    void Start() override;
    void Update() override;
};
