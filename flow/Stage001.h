#pragma once
// The play scene's stage. Its first frame loads the settings, brings the
// configuration window's sliders up to date, starts the play music (music 1, in
// place of the menus' music 0) and lists the health of every enemy in the scene
// (the objects carrying an automatic turret). From then on the stage is cleared on the first frame on which none of those is above 0
// health; 2 seconds of game time later the game state becomes ENDING and the
// scene changes to "scene_ending". Enemies that appear after the first frame are
// not on the list.
#include <cstdint>
#include <vector>

#include "flow/StageBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace pf {
class FPDamageHandler;
}

class Stage001 : public StageBase {
public:
    // Only INIT and GAMELOOP are ever entered; the others are kept with their
    // numbers for the events the stage was planned to have.
    enum class STATE : int32_t {
        INIT = 0,
        EVENT_OP_INIT = 1,
        EVENT_OP_MAIN = 2,
        EVENT_OP_END = 3,
        GAMELOOP = 4,
        EVENT_BOSU_SHOW_INIT = 5,
        EVENT_BOSU_SHOW_MAIN = 6,
        EVENT_BOSU_SHOW_END = 7,
        EVENT_BOSU_DIE = 8,
        EVENT_BOSU_DIE_CLEAR_ENDING = 9,
        PLAYER_DIE = 10,
    };

    static constexpr float kEndWaitSeconds = 2.0f;
    static constexpr int kPlayMusic = 1;  // music number

    // The enemies whose defeat clears the stage. A handler whose object has been
    // destroyed since reads as empty and counts as defeated.
    std::vector<pf::Ref<pf::FPDamageHandler>> _EnemysDamageHandler;
    STATE _STATE = STATE::INIT;

    void MainUpdate() override;
    void main_FIRST();
    void main_GAMELOOP();
    // The ending: waits kEndWaitSeconds of game time (standing still while paused),
    // sets ENDING and changes to "scene_ending".
    pf::Routine EndWait();

    // The clear test alone: no listed enemy has health above 0 (an empty list is clear).
    bool AllEnemiesDefeated() const;
    bool endingStarted() const { return _endingStarted; }

private:
    // The clear holds on every frame after the first one on which it held; the
    // ending is started on that first frame only.
    bool _endingStarted = false;
};
