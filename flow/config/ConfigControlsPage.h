#pragma once
// The controls page "wndControls" of the configuration window: every row of
// ControlRowsOf with its binding buttons ("btnBind_Jump_0" ...), a warning under a
// row whose key is bound elsewhere too, "Reset to defaults" and "Back".
//
// Clicking a binding button listens for the next key or pointer button (keys only
// for an axis direction) from the following frame on, so the press that opened it
// is not taken; Escape cancels, Delete clears the slot. Each change goes into the
// input system's map and is saved to the settings store at once.
//
// On a phone held upright the rows stand in one column, half of them at a time:
// "btnControlsPage" turns to the other half.
//
// From the click until the key that ended the listening is up again, the input
// system holds the same names with nothing bound and a see-through backdrop
// takes the pointer: the key (say P, the settings key) must not also close the
// window, and a mouse button must not also click a widget under it. The page
// keeps the real map meanwhile and hands it back then, or when it hides.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "flow/config/ConfigControlRows.h"
#include "platform/engine/ComponentT.h"
#include "platform/engine/Ref.h"
#include "platform/input/InputMap.h"

namespace pf {
class Button;
class Engine;
class GameObject;
class Label;
} // namespace pf

class ConfigControlsPage : public pf::ComponentT<ConfigControlsPage> {
public:
    static constexpr const char* kListening = "Press a key...";
    static constexpr const char* kUnbound = "-";

    // The page hidden under `parent`, centred at `at` (parent units), its widgets
    // at `depth`; shown by Open().
    static ConfigControlsPage* Build(pf::Engine& e, pf::GameObject& parent, glm::vec2 at, int depth);

    void Open();
    void Close();
    // The rows the page shows on a screen of that size: all of them, or upright
    // (UIRoot::Upright) the half it is turned to. Each frame for the GUI's screen.
    void ShowFor(glm::vec2 screen);
    void TurnPage();
    static constexpr int kUprightPages = 2;
    void Listen(const pf::InputSlot& slot);
    void ResetToDefaults();

    // From a click on a binding button until the key that answered is up again.
    bool capturing() const { return phase_ != Phase::Idle; }
    const pf::InputMap& map() const { return map_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Phase { Idle, Listening, Releasing };
    struct Row {
        ControlRow row;
        std::vector<pf::Ref<pf::Button>> buttons;  // one a slot
        pf::Ref<pf::Label> warning;
        pf::Ref<pf::Label> caption;
    };

    // `at` on the landscape page, `upright` on the upright one (a single column).
    void AddRow(pf::Engine& e, ControlRow row, glm::vec2 at, glm::vec2 upright, int depth);
    void ShowRow(const Row& row, bool shown);
    void Answer(pf::InputBinding pressed);
    void EndCapture();
    // The map to the store and to the input system (nothing bound while capturing).
    void Commit();
    void Publish() const;
    void Refresh();

    std::vector<Row> rows_;
    size_t rowsPerPage_ = 1;  // upright
    int uprightPage_ = 0;
    pf::Ref<pf::Button> pageButton_;
    pf::Ref<pf::GameObject> backdrop_;
    pf::InputMap map_ = pf::InputMap::Defaults();
    Phase phase_ = Phase::Idle;
    pf::InputSlot slot_;
    long long listenFrame_ = -1;
    pf::InputBinding answer_;  // what ended the listening, waited for until it is up
};
