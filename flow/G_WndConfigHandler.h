#pragma once
// The configuration window of the play scene: a master-volume slider, an
// on-screen button-size slider (only with touch controls), Resume, and save and
// exit to the title menu. Shown while the game state is CONFIG.
//
// Its widgets are the window object's own: among its active children, in hierarchy
// order, slider 0 is the volume, slider 1 the button scale, and label 1 the
// caption of slider 1. They are taken when the window wakes, so a hidden window
// can still be brought up to date.
//
// Every hiding of the window (leaving CONFIG) and the end of its scene save the
// settings; save-and-exit saves them once more, and the current save slot with
// them. Save-and-exit leaves the game state at CONFIG and the pause on, so the next
// visit of the play scene opens with this window.
//
// A save that fails never leaves: the window stays (or, for a close of the game,
// comes up), paused, with its child "wndSaveFailed" saying why in its "Text", and
// Retry or Quit without saving. Every other way out of play (the pause menu, a
// close of the game, a signal, the page going away) saves through the same save. In
// the browser a save is done only once IndexedDB has stored it; a store that fails
// is a failed save.
#include <string>
#include <string_view>

#include "core/SingletonComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace pf {
class Engine;
class Label;
class Slider;
class TouchControls;
} // namespace pf

class G_WndConfigHandler : public SingletonComponent<G_WndConfigHandler> {
public:
    // The touch controller; when the scene sets none, the scene's own is taken
    // when the handler starts (desktop play has none).
    pf::TouchControls* _tc = nullptr;

    void Awake() override;
    void Start() override;
    // Touch play can become possible after the window first started (a touch screen
    // plugged in): the button-size row then shows from the next opening on.
    void OnEnable() override;
    void OnDisable() override;

    // Sliders from the current master volume and button scale.
    void Update_VolumeControl();
    void OnValueChange(float volume);
    void OnButtonScaleValueChange(float value);
    void OnButton_saveExitGame();
    void OnButton_Resumu();
    // A close of the game (the window's close button, SIGTERM): saves the current
    // slot and quits, or stays with the reason as a failed save-and-exit does.
    void SaveAndQuit();
    void OnButton_saveRetry();
    void OnButton_quitWithoutSaving();
    bool saveFailedShown();

    static constexpr std::string_view kWindowName = "wndConfig";
    static constexpr std::string_view kSaveFailedName = "wndSaveFailed";
    // The play scene's handler, shown or hidden; null outside play.
    static G_WndConfigHandler* InScene(pf::Engine& engine);

    pf::Slider* volumeSlider() const { return volumeSlider_.get(); }
    pf::Slider* buttonScaleSlider() const { return buttonScaleSlider_.get(); }
    pf::Label* buttonScaleLabel() const { return buttonScaleLabel_.get(); }

private:
    pf::Ref<pf::Slider> volumeSlider_;       // slider 0
    pf::Ref<pf::Slider> buttonScaleSlider_;  // slider 1
    pf::Ref<pf::Label> buttonScaleLabel_;    // label 1
    enum class AfterSave { Title, Quit };
    void SaveThen(AfterSave after);
    // The browser stores the data folder in the background: the save ends (leaves,
    // or shows the failure) once the store of `ticket` has answered.
    pf::Routine AwaitStore(int ticket);
    void FinishSave(int ticket);
    void Leave();
    // Shows the window, paused, in place of the pause menu.
    void ComeUp();
    // Shows the failure panel with `why`, or hides it for an empty `why`.
    void ShowSaveFailed(const std::string& why);

    bool started_ = false;
    bool storing_ = false;
    AfterSave after_ = AfterSave::Title;
};
