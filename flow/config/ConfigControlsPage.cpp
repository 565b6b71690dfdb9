/*
 * Builds the key-binding page and runs the capture of a new key. Build lays out each row twice,
 * for the landscape canvas and the upright phone, and Refresh later rewrites just the texts. The
 * page edits its own map_; Commit saves it, and Publish hands the input system either that map or,
 * during a capture, one with nothing bound. A capture goes Idle, Listening, Releasing, Idle:
 * Listen starts it, Update polls for the press and then for its release, Answer applies it and
 * EndCapture gives the map back. Publish reads phase_, so the phase has to be set before each call
 * to it.
 */
#include "flow/config/ConfigControlsPage.h"


#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "flow/MenuKit.h"
#include "flow/config/SettingsEntryStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIRoot.h"

namespace {

using pf::InputBinding;

// The page covers the 1280 x 720 canvas but a margin; rows go in two columns
// between the hint line and the buttons at the bottom.
constexpr glm::vec2 kPageSize{1240.0f, 700.0f};
constexpr float kRowsTop = 255.0f;
constexpr float kRowsBottom = -228.0f;
// Under the rows: the keys that are not rebound here, in two lines.
constexpr float kFixedKeysY = -244.0f;
constexpr float kFixedKeysPitch = 20.0f;
// Build places one label per entry, 20 units apart from -244. A third would land at -284, on the
// bottom buttons, whose top edge is at -280.
constexpr const char* kFixedKeys[] = {
    "Also: 1 / 2, the mouse wheel or Page Up / Page Down choose the claws or the held item;",
    "Escape opens the pause menu and goes back in every window; F2 takes a screenshot; F5 or F11 switch full screen.",
};
// A row reaches 290 units either side of its centre, so a column spans 15 to 595, inside the
// page's half width of 620, with 30 units between the columns.
constexpr float kColumnX = 305.0f;  // either side of the middle
constexpr float kMaxPitch = 60.0f;

// Within a row, from its centre (canvas units).
constexpr float kCaptionX = -195.0f;
constexpr glm::vec2 kCaptionSize{190.0f, 34.0f};
constexpr float kFirstButtonX = 10.0f;
constexpr float kButtonStep = 185.0f;
constexpr glm::vec2 kBindButtonSize{170.0f, 34.0f};
constexpr float kButtonsY = 8.0f;
// With the buttons reaching 25 above the row's centre and the warning 28 below it, a row needs 53
// units of pitch to stay clear of its neighbours.
constexpr float kWarningY = -19.0f;
constexpr glm::vec2 kWarningSize{580.0f, 18.0f};

// On a phone held upright: one column of rows, half of them at a time, a fingertip
// apart, on a page laid out for the 390 x 844 phone's canvas (520 x 1125): as tall as
// it leaves room above for the on-screen Inventory and Pause; shorter phones squeeze
// it to fit.
constexpr glm::vec2 kUprightPage{520.0f, 918.0f};
constexpr float kUprightFit = 1080.0f;  // the canvas height the page is laid out in
constexpr float kUprightTitleY = 429.0f;
constexpr float kUprightTitleX = -110.0f;
constexpr glm::vec2 kUprightPageButton{150.0f, 429.0f};  // x, y
constexpr glm::vec2 kUprightPageButtonSize{200.0f, 60.0f};
constexpr float kUprightHintY = 370.0f;
constexpr float kUprightRowsTop = 340.0f;
// Fixed, unlike the landscape pitch: nine rows end with a centre at -195.5, while a tenth would
// sit at -258.5, on the fixed-key lines. Two pages therefore hold 18 rows.
constexpr float kUprightPitch = 63.0f;
constexpr float kUprightFixedKeysY = -262.0f;
constexpr float kUprightFixedKeysPitch = 64.0f;
constexpr glm::vec2 kUprightHint{480.0f, 44.0f};  // two lines
constexpr glm::vec2 kUprightKeys{480.0f, 62.0f};  // three
constexpr float kUprightButtonsY = -410.0f;
constexpr float kUprightCaptionX = -155.0f;
constexpr glm::vec2 kUprightCaptionSize{190.0f, 34.0f};
constexpr float kUprightFirstButtonX = 63.0f;
// The second button's centre is at 63 + 130 = 193 and its right edge at 255.5, just inside the
// page's half width of 260.
constexpr float kUprightButtonStep = 130.0f;
constexpr glm::vec2 kUprightBindButton{125.0f, 60.0f};
constexpr float kUprightButtonsOffsetY = 12.0f;
constexpr float kUprightWarningY = -29.0f;
constexpr glm::vec2 kUprightWarningSize{500.0f, 18.0f};

// `page` counts from 0, the text from 1: page 0 reads "Page 1 / 2".
std::string PageText(int page) {
    return "Page " + std::to_string(page + 1) + " / " + std::to_string(ConfigControlsPage::kUprightPages);
}

// The widget's place on the upright page; the page squeezes to the canvas's height.
void Stand(pf::Widget& widget, std::optional<glm::vec2> at, std::optional<glm::vec2> size) {
    pf::PortraitSpread spread;
    spread.fitHeight = kUprightFit;
    // Buttons get a minimum side for the finger and pass on their cancels flag; other widgets keep
    // the default spread. The flag is copied here once, so a button's cancels must be set before
    // Stand is called on it.
    const auto* button = dynamic_cast<const pf::Button*>(&widget);
    if (button) {
        spread.size = pf::PortraitSpread::Size::Width;
        spread.minSide = menu_kit::kUprightControl;
        spread.closes = button->cancels;
    }
    widget.gameObject()->AddComponent<pf::PortraitPlace>([&](pf::PortraitPlace& p) {
        p.position = at;
        p.size = size;
        p.spread = spread;
    });
}

// Lets callers write the place as a plain {x, y}. Passing std::nullopt as the place picks the
// overload above instead.
void Stand(pf::Widget& widget, glm::vec2 at, std::optional<glm::vec2> size = std::nullopt) {
    Stand(widget, std::optional<glm::vec2>(at), size);
}

constexpr glm::vec4 kHintColor{1.0f, 1.0f, 1.0f, 0.6f};
constexpr glm::vec4 kWarningColor{1.0f, 0.72f, 0.25f, 1.0f};

// These two are commands while listening, see Answer, so neither can be bound to a slot from this
// page.
const InputBinding kCancelKey = InputBinding::Key(pf::Key::Escape);
const InputBinding kClearKey = InputBinding::Key(pf::Key::Delete);

// A slot the map does not have and a slot with no key both read as "-".
std::string BindingText(const std::optional<InputBinding>& b) {
    return b && b->bound() ? PlayerKeyName(*b) : ConfigControlsPage::kUnbound;
}

// "Jump" for a button row, "Horizontal_pos" for an axis direction.
std::string RowKey(const ControlRow& row) {
    // Needs at least one slot, which ControlRowsOf gives each row. An axis has two rows under one
    // name, so the suffix is kept to tell their labels apart; a button's two slots share a row and
    // the bare name is enough.
    const pf::InputSlot& slot = row.slots.front();
    return slot.axis() ? BindButtonName(slot).substr(std::string("btnBind_").size()) : slot.name;
}

// The first key or pointer button pressed this frame: Escape and Delete before
// the others, as they answer for the page itself.
std::optional<InputBinding> PressedNow(bool keysOnly) {
    for (InputBinding b : {kCancelKey, kClearKey}) {
        if (pf::Input::GetKeyDown(pf::Key(b.code))) return b;
    }
    // Starts past Unknown, which is no key. If several keys go down in the same frame, the lowest
    // code wins.
    for (int code = int(pf::Key::Unknown) + 1; code < pf::kKeyCount; ++code) {
        if (pf::Input::GetKeyDown(pf::Key(code))) return InputBinding::Key(pf::Key(code));
    }
    // For an axis direction a mouse press is passed over and the listening simply goes on.
    if (keysOnly) return std::nullopt;
    for (int button = 0; button < pf::InputSystem::kPointerButtons; ++button) {
        if (pf::Input::GetMouseButtonDown(button)) return InputBinding::Pointer(button);
    }
    return std::nullopt;
}

// Also on the frame it went up, so a release is never seen by the game's map.
bool StillDown(const InputBinding& b) {
    // A key held in frames 10 to 14 and seen going up in 15 still counts as down in 15, so the
    // capture ends in frame 16 at the earliest.
    if (b.kind == InputBinding::Kind::Pointer) return pf::Input::GetMouseButton(b.code) || pf::Input::GetMouseButtonUp(b.code);
    const pf::Key key = pf::Key(b.code);
    return pf::Input::GetKey(key) || pf::Input::GetKeyUp(key);
}

} // namespace

ConfigControlsPage* ConfigControlsPage::Build(pf::Engine& e, pf::GameObject& parent, glm::vec2 at, int depth) {
    using namespace menu_kit;
    pf::TextureWidget* panel = AddPanel(e, parent, "wndControls", at, kPageSize, kPanelColor);
    panel->depth = depth;
    pf::GameObject* page = panel->gameObject();
    ConfigControlsPage* self = page->AddComponent<ConfigControlsPage>();
    // Without an input system the map keeps the defaults it was constructed with. OnEnable fetches
    // it again at each opening.
    if (pf::InputSystem* input = pf::InputSystem::Current()) self->map_ = input->map();

    Stand(*panel, std::nullopt, kUprightPage);  // where the window puts it
    pf::Label* title = AddLabel(e, *page, "lblControlsTitle", "Controls", {0.0f, 318.0f}, 32.0f);
    title->depth = depth;
    Stand(*title, {kUprightTitleX, kUprightTitleY});
    pf::Button* turn = AddButton(e, *page, "btnControlsPage", PageText(0), {0.0f, 318.0f}, kUprightPageButtonSize);
    turn->depth = depth;
    Stand(*turn, kUprightPageButton);
    OnClick(*turn, *self, "OnControlsPage", [self] { self->TurnPage(); });
    // ShowFor switches it on when the screen turns out to be upright.
    turn->gameObject()->SetActive(false);  // upright only
    self->pageButton_ = turn;
    pf::Label* hint = AddLabel(e, *page, "lblControlsHint",
                               "Click a binding, then press a key or mouse button. Delete clears it, Escape cancels.",
                               {0.0f, 284.0f}, 18.0f, kHintColor);
    hint->depth = depth;
    hint->wrap = true;  // only with the upright size: the landscape label has none
    Stand(*hint, {0.0f, kUprightHintY}, kUprightHint);

    // The rows are made once from the names in the map at this moment; rebinding changes their
    // texts, not their number.
    const std::vector<ControlRow> rows = ControlRowsOf(self->map_);
    // Rounded up, so the left column takes the odd row: 17 rows give 9 and 8. The lower bound of 1
    // keeps the division and the modulo below valid for an empty list.
    const size_t perColumn = std::max<size_t>(1, (rows.size() + 1) / 2);
    // Eight rows a column would allow 483 / 8 = 60.4 and are capped at 60; nine get 53.7; ten
    // would get 48.3, less than a row's own height.
    const float pitch = std::min(kMaxPitch, (kRowsTop - kRowsBottom) / float(perColumn));
    // Also rounded up and never 0, since ShowFor divides by it. With 17 rows, page 0 holds rows 0
    // to 8 and page 1 rows 9 to 16.
    self->rowsPerPage_ = std::max<size_t>(1, (rows.size() + kUprightPages - 1) / kUprightPages);
    for (size_t i = 0; i < rows.size(); ++i) {
        const float x = i < perColumn ? -kColumnX : kColumnX;
        // The half step gives the row's centre rather than its top. Of 17 rows, row 10 is second
        // in the right column: 255 - 1.5 * 53.7 = 174.5, and upright 340 - 1.5 * 63 = 245.5.
        const float y = kRowsTop - (float(i % perColumn) + 0.5f) * pitch;
        const float uprightY = kUprightRowsTop - (float(i % self->rowsPerPage_) + 0.5f) * kUprightPitch;
        self->AddRow(e, rows[i], {x, y}, {0.0f, uprightY}, depth);
    }

    for (size_t i = 0; i < std::size(kFixedKeys); ++i) {
        pf::Label* keys = AddLabel(e, *page, "lblFixedKeys" + std::to_string(i), kFixedKeys[i],
                                   {0.0f, kFixedKeysY - float(i) * kFixedKeysPitch}, 17.0f, kHintColor);
        keys->depth = depth;
        keys->wrap = true;
        Stand(*keys, {0.0f, kUprightFixedKeysY - float(i) * kUprightFixedKeysPitch}, kUprightKeys);
    }

    pf::Button* reset = AddButton(e, *page, "btnControlsReset", "Reset to defaults", {-160.0f, -305.0f}, {280.0f, 50.0f});
    pf::Button* back = AddButton(e, *page, "btnControlsBack", "Back", {160.0f, -305.0f}, {220.0f, 50.0f});
    reset->depth = back->depth = depth;
    // Set before Stand below, which copies the flag into the upright placement.
    back->cancels = true;
    Stand(*reset, {-110.0f, kUprightButtonsY}, glm::vec2(270.0f, 60.0f));
    Stand(*back, {150.0f, kUprightButtonsY}, glm::vec2(190.0f, 60.0f));
    OnClick(*reset, *self, "OnControlsReset", [self] { self->ResetToDefaults(); });
    OnClick(*back, *self, "OnControlsBack", [self] { self->Close(); });

    // Last, and above the rest: while capturing it takes every press on the canvas.
    pf::TextureWidget* backdrop = AddPanel(e, *page, "ControlsBackdrop", {0.0f, 0.0f}, kReference, glm::vec4(0.0f));
    backdrop->depth = depth + 1;
    menu_kit::CoverUpright(*backdrop);
    // Off until Listen, or it would take the clicks meant for the binding buttons.
    backdrop->gameObject()->SetActive(false);
    self->backdrop_ = backdrop->gameObject();

    // Fills in the bindings and warnings, which AddRow leaves as placeholders.
    self->Refresh();
    page->SetActive(false);
    return self;
}

void ConfigControlsPage::AddRow(pf::Engine& e, ControlRow row, glm::vec2 at, glm::vec2 upright, int depth) {
    using namespace menu_kit;
    pf::GameObject& page = *gameObject();
    // Taken while `row` is still whole: it is moved into r further down, and the warning label
    // needs the key after that.
    const std::string key = RowKey(row);
    pf::Label* caption = AddLabel(e, page, "lblBind_" + key, row.caption, {at.x + kCaptionX, at.y + kButtonsY}, 22.0f);
    caption->size = kCaptionSize;
    caption->alignment = pf::TextAlign::Left;
    caption->depth = depth;
    Stand(*caption, {upright.x + kUprightCaptionX, upright.y + kUprightButtonsOffsetY}, kUprightCaptionSize);

    Row r{std::move(row), {}, {}};
    for (size_t k = 0; k < r.row.slots.size(); ++k) {
        // A copy, because the click handler keeps it while r itself is moved into rows_ at the
        // end.
        const pf::InputSlot slot = r.row.slots[k];
        const glm::vec2 place{at.x + kFirstButtonX + float(k) * kButtonStep, at.y + kButtonsY};
        pf::Button* b = AddButton(e, page, BindButtonName(slot), kUnbound, place, kBindButtonSize);
        b->fontSize = 20.0f;
        b->depth = depth;
        Stand(*b, {upright.x + kUprightFirstButtonX + float(k) * kUprightButtonStep, upright.y + kUprightButtonsOffsetY},
              kUprightBindButton);
        OnClick(*b, *this, "OnBind", [this, slot] { Listen(slot); });
        // Buttons stay in slot order; Refresh pairs buttons[k] with slots[k].
        r.buttons.emplace_back(b);
    }
    pf::Label* warning = AddLabel(e, page, "lblConflict_" + key, "", {at.x, at.y + kWarningY}, 16.0f, kWarningColor);
    warning->size = kWarningSize;
    warning->alignment = pf::TextAlign::Left;
    warning->depth = depth;
    Stand(*warning, {upright.x, upright.y + kUprightWarningY}, kUprightWarningSize);
    r.warning = warning;
    r.caption = caption;
    rows_.push_back(std::move(r));
}

// Activating the object leads to OnEnable, which brings the map and the texts up to date.
void ConfigControlsPage::Open() { gameObject()->SetActive(true); }

void ConfigControlsPage::ShowRow(const Row& row, bool shown) {
    const auto show = [shown](pf::GameObject* o) {
        // ShowFor comes through here each frame, so the object is touched just when its state
        // really changes.
        if (o && o->activeSelf() != shown) o->SetActive(shown);
    };
    for (const pf::Ref<pf::Button>& b : row.buttons) show(b ? b->gameObject() : nullptr);
    show(row.warning ? row.warning->gameObject() : nullptr);
    show(row.caption ? row.caption->gameObject() : nullptr);
}

void ConfigControlsPage::ShowFor(glm::vec2 screen) {
    // With no UIRoot above the page it counts as landscape and all rows show.
    const pf::UIRoot* root = gameObject()->GetComponentInParent<pf::UIRoot>();
    const bool upright = root && root->Upright(screen);
    // Integer division gives the row's page: with 9 rows a page, row 10 is on page 1. uprightPage_
    // survives a turn to landscape and back.
    for (size_t i = 0; i < rows_.size(); ++i) ShowRow(rows_[i], !upright || int(i / rowsPerPage_) == uprightPage_);
    if (pageButton_ && pageButton_->gameObject()->activeSelf() != upright) pageButton_->gameObject()->SetActive(upright);
}

void ConfigControlsPage::TurnPage() {
    uprightPage_ = (uprightPage_ + 1) % kUprightPages;
    if (pageButton_) pageButton_->text = PageText(uprightPage_);
    // Applied at once rather than at the next Update, so the button's text and the rows change
    // together.
    if (const pf::GuiSystem* gui = pf::GuiSystem::Current()) ShowFor(gui->screenSize());
}

// Also ends a capture in progress, through OnDisable.
void ConfigControlsPage::Close() { gameObject()->SetActive(false); }

void ConfigControlsPage::Listen(const pf::InputSlot& slot) {
    slot_ = slot;
    phase_ = Phase::Listening;
    // Update skips this frame, in which the click that called Listen may still read as a fresh
    // press.
    listenFrame_ = pf::Time::frameCount();
    if (backdrop_) backdrop_->SetActive(true);
    // The phase is Listening by now, so this hands the game the map with nothing bound.
    Publish();
    Refresh();
}

void ConfigControlsPage::ResetToDefaults() {
    map_.ResetToDefaults();
    Commit();
}

void ConfigControlsPage::OnEnable() {
    if (const pf::GuiSystem* gui = pf::GuiSystem::Current()) ShowFor(gui->screenSize());
    // During a capture the input system holds the unbound map; copying that here would lose the
    // player's bindings. When idle its map is the current one, and a backdrop left on by OnDisable
    // is cleared as well.
    if (phase_ == Phase::Idle) {
        if (pf::InputSystem* input = pf::InputSystem::Current()) map_ = input->map();
        if (backdrop_) backdrop_->SetActive(false);
    }
    Refresh();
}

void ConfigControlsPage::OnDisable() {
    // Hidden mid-capture (the window closed under it): the game gets its map back.
    if (phase_ == Phase::Idle) return;
    // Before Publish, which would otherwise hand out the unbound map again. No key is waited for:
    // a hidden page gets its map back to the game at once.
    phase_ = Phase::Idle;
    Publish();
}

void ConfigControlsPage::Update() {
    if (const pf::GuiSystem* gui = pf::GuiSystem::Current()) ShowFor(gui->screenSize());
    if (phase_ == Phase::Listening && pf::Time::frameCount() != listenFrame_) {
        if (std::optional<InputBinding> pressed = PressedNow(slot_.axis())) Answer(*pressed);
    } else if (phase_ == Phase::Releasing && !StillDown(answer_)) {
        EndCapture();
    }
}

void ConfigControlsPage::Answer(InputBinding pressed) {
    answer_ = pressed;
    // Set before Commit, so that its Publish still holds the bindings back while the pressed key
    // is down.
    phase_ = Phase::Releasing;
    // Escape leaves the map as it was; Refresh just replaces "Press a key..." with the old
    // binding.
    if (pressed == kCancelKey) {
        Refresh();
        return;
    }
    // An empty binding clears the slot. The same key on another slot is left there, and Refresh
    // shows the clash as a warning.
    map_.Rebind(slot_, pressed == kClearKey ? InputBinding{} : pressed);
    Commit();
}

void ConfigControlsPage::EndCapture() {
    phase_ = Phase::Idle;
    if (backdrop_) backdrop_->SetActive(false);
    Publish();
    Refresh();
}

void ConfigControlsPage::Commit() {
    SettingsEntryStore store = SettingsEntryStore::KeyBindings(pf::KeyValueStore::Default());
    // Saves map_, the real bindings, even while the input system is holding the unbound ones.
    map_.SaveTo(store);  // a failure is logged; the change still holds for this run
    Publish();
    Refresh();
}

void ConfigControlsPage::Publish() const {
    pf::InputSystem* input = pf::InputSystem::Current();
    // The single place where the page sets the input system's map; map_ itself is never emptied
    // for a capture.
    if (input) input->SetMap(capturing() ? map_.Unbound() : map_);
}

void ConfigControlsPage::Refresh() {
    // Worked out from map_ and for all rows, since a change in one row can raise or remove a
    // warning in another.
    const std::vector<pf::InputConflict> conflicts = map_.Conflicts();
    for (Row& r : rows_) {
        for (size_t k = 0; k < r.buttons.size(); ++k) {
            const pf::InputSlot& slot = r.row.slots[k];
            // True in the Listening phase alone: while the answering key is still held, the button
            // already shows the new binding.
            const bool listening = phase_ == Phase::Listening && slot == slot_;
            if (r.buttons[k]) r.buttons[k]->text = listening ? kListening : BindingText(map_.Binding(slot));
        }
        if (r.warning) r.warning->text = ConflictWarning(r.row, conflicts);
    }
}
