#pragma once
// The small mark in the corner that tells the player a save ran: "Saving..." as it
// starts, then "Saved", fading after a moment; a failed save shows "Not saved" and
// the reason, in red, for longer. Every save of a slot (autosave, save and exit, a
// close) reports to it through SaveStarted and SaveFinished; with no mark in the
// scene those do nothing.
//
// The mark lives on past a scene change, so a save and exit to the title is still
// seen to have saved; later scenes' copies remove themselves. Times run on the
// unscaled clock: saves happen while the game is paused too. It is drawn at the
// GUI's own size (a pixel canvas), near the top left corner, under where play
// shows the health.
#include <string>

#include "core/SingletonComponent.h"
#include "platform/engine/Ref.h"

namespace pf {
class GameObject;
class Label;
class TextureWidget;
}

class SaveMark : public SingletonComponent<SaveMark> {
public:
    static constexpr const char* kLabelName = "lblSaveMark";
    // A save is quick; "Saving..." stays long enough to be read.
    static constexpr double kSavingSeconds = 0.6;
    static constexpr double kSavedSeconds = 2.0;
    static constexpr double kFailedSeconds = 8.0;
    static constexpr double kFadeSeconds = 0.5;

    enum class Phase { Idle, Saving, Saved, Failed };

    pf::Ref<pf::GameObject> _anchor;  // the mark's top left corner, kept near the screen's
    pf::Ref<pf::Label> _label;
    pf::Ref<pf::TextureWidget> _back;

    // What the save path tells the live mark, if there is one.
    static void SaveStarted();
    static void SaveFinished(bool saved, const std::string& why);

    void Awake() override;
    void Update() override;

    Phase phase() const { return phase_; }
    // What the mark reads now; empty while it is not shown.
    std::string text() const;

private:
    void Started();
    void Finished(bool saved, const std::string& why);
    void Show(const std::string& text, bool failed, float alpha);
    void Place();

    Phase phase_ = Phase::Idle;
    bool saved_ = false;
    std::string why_;
    double startedAt_ = 0.0;
};
