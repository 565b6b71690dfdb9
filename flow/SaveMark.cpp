/*
 * Runs a small state machine on the unscaled clock: the static calls find the live mark and set
 * its phase, and Update turns phase and elapsed time into text, colour and opacity through Show.
 * startedAt_ is the start of the current phase, so each change of phase must move it too.
 */
#include "flow/SaveMark.h"


#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"

namespace {

constexpr glm::vec4 kPlainBack{0.06f, 0.06f, 0.08f, 0.75f};
constexpr glm::vec4 kFailedBack{0.55f, 0.08f, 0.06f, 0.92f};
constexpr glm::vec2 kPadding{28.0f, 14.0f};
constexpr glm::vec2 kCorner{16.0f, 64.0f};  // from the top left corner, GUI pixels

// The live mark, found without the "is nothing" line: most scenes have none.
SaveMark* Live() { return SaveMark::TryIns(); }

} // namespace

void SaveMark::SaveStarted() {
    if (SaveMark* mark = Live()) mark->Started();
}

void SaveMark::SaveFinished(bool saved, const std::string& why) {
    if (SaveMark* mark = Live()) mark->Finished(saved, why);
}

// A mark that fails the instance check stops here, before it is kept across scenes.
void SaveMark::Awake() {
    if (!CheckInstance()) return;
    pf::Engine::Get().DontDestroyOnLoad(gameObject());
    Show("", false, 0.0f);
}

void SaveMark::Started() {
    phase_ = Phase::Saving;
    saved_ = false;
    why_.clear();
    startedAt_ = pf::Time::unscaledTime();
    Update();
}

// Success only records the result and leaves the phase to Update; failure switches phase and
// restarts the clock here.
void SaveMark::Finished(bool saved, const std::string& why) {
    saved_ = saved;
    why_ = why;
    // "Saving..." shows for its moment first; a failure shows at once.
    if (!saved) {
        phase_ = Phase::Failed;
        startedAt_ = pf::Time::unscaledTime();
    }
    Update();
}

std::string SaveMark::text() const {
    if (!_label || !_label->isActiveAndEnabled()) return "";
    return _label->text;
}

// Canvas positions count from the middle of the screen with y upwards, in pixels divided by the
// GUI scale. At 1280 x 720 and scale 1, half is (640, 360) and the anchor lands at (-624, 296).
void SaveMark::Place() {
    const pf::GuiSystem* gui = pf::GuiSystem::Current();
    if (!_anchor || !gui || gui->uiScale() <= 0.0f) return;
    const glm::vec2 half = gui->screenSize() * 0.5f / gui->uiScale();
    _anchor->transform().localPosition = {-half.x + kCorner.x, half.y - kCorner.y, 0.0f};
}

void SaveMark::Update() {
    Place();
    const double since = pf::Time::unscaledTime() - startedAt_;
    switch (phase_) {
    case Phase::Idle: return;
    case Phase::Saving:
        // Both conditions must be met to move on: the minimum time has passed and success has been
        // reported.
        if (since < kSavingSeconds || !saved_) {
            Show("Saving...", false, 1.0f);
            return;
        }
        phase_ = Phase::Saved;
        // "Saved" is timed from the end of the 0.6 s, not from this frame. The nested Update sees
        // the new phase and draws it without a frame's delay.
        startedAt_ += kSavingSeconds;
        Update();
        return;
    case Phase::Saved:
    case Phase::Failed: {
        const bool failed = phase_ == Phase::Failed;
        const double hold = failed ? kFailedSeconds : kSavedSeconds;
        if (since >= hold + kFadeSeconds) {
            phase_ = Phase::Idle;
            Show("", false, 0.0f);
            return;
        }
        // A failure is opaque up to 8 s, at half strength at 8.25 s and gone at 8.5 s.
        const float alpha = since <= hold ? 1.0f : float(1.0 - (since - hold) / kFadeSeconds);
        Show(failed ? "Not saved\n" + why_ : "Saved", failed, alpha);
        return;
    }
    }
}

// Disabling the label is what makes text() return an empty string once the mark has gone.
void SaveMark::Show(const std::string& text, bool failed, float alpha) {
    const bool shown = !text.empty() && alpha > 0.0f;
    if (_label) {
        _label->text = text;
        _label->color.a = alpha;
        _label->setEnabled(shown);
    }
    if (!_back) return;
    _back->setEnabled(shown);
    if (!shown || !_label) return;
    _back->color = failed ? kFailedBack : kPlainBack;
    _back->color.a *= alpha;
    // Measured from the text assigned above, so the label must be filled first.
    _back->size = _label->contentSize() + kPadding;
    // Both hang down and to the right of the mark's own place, its top left corner,
    // so a longer text grows away from the screen's edge.
    const glm::vec2 centre(_back->size.x * 0.5f, -_back->size.y * 0.5f);
    _back->setLocalPosition(centre);
    _label->setLocalPosition(centre);
}
