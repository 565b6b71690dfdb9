/*
 * Builds the menu screens' widgets and tells them how to stand on a phone. A builder makes a named
 * child object, places it from its parent's origin and sets up one component on it; the row
 * builders pair a caption with a control. The layout functions come afterwards and write only into
 * the object's PortraitPlace, which holds both its upright and its sideways place. The window
 * versions walk the finished object tree, so they need its widgets built first, and an inner page
 * has to be spread upright before the window round it.
 */
#include "flow/MenuKit.h"

#include <cmath>
#include <cstdio>

#include "flow/FullScreenOption.h"
#include "flow/MenuCursor.h"
#include "flow/bgm_start.h"
#include "platform/engine/Engine.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyGoesBack.h"
#include "platform/ui/Label.h"
#include "platform/ui/NoTouchControlsHere.h"
#include "platform/ui/PortraitPlace.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "sound/G_SoundManager.h"

namespace menu_kit {

namespace {

pf::GameObject* Place(pf::Engine& engine, pf::GameObject& parent, const std::string& name, glm::vec2 at) {
    pf::GameObject* o = engine.CreateObject(name, &parent);
    o->transform().localPosition = {at.x, at.y, 0.0f};
    return o;
}

} // namespace

pf::GameObject* Canvas(pf::Engine& engine, const std::string& name, int sortOrder) {
    pf::GameObject* canvas = engine.CreateObject(name);
    canvas->AddComponent<pf::UIRoot>([&](pf::UIRoot& root) {
        root.referenceResolution = kReference;
        root.sortOrder = sortOrder;
    });
    return canvas;
}

void StandUpright(pf::GameObject& canvas) {
    if (pf::UIRoot* root = canvas.GetComponent<pf::UIRoot>()) root->portraitWidth = kPortraitWidth;
}

// Adds a place without looking for one, so call it once a widget and before the Sideways
// functions, which reuse the place they find through PlaceOf.
pf::PortraitPlace* Upright(pf::Component& widget, glm::vec2 at) {
    return widget.gameObject()->AddComponent<pf::PortraitPlace>([&](pf::PortraitPlace& p) { p.position = at; });
}

pf::PortraitPlace* CoverUpright(pf::Component& widget) {
    return widget.gameObject()->AddComponent<pf::PortraitPlace>([](pf::PortraitPlace& p) { p.cover = true; });
}

namespace {

// How a widget of the window takes the spread: controls keep their height and grow
// to a fingertip, pictures keep their shape, panels and text boxes stretch.
pf::PortraitSpread SpreadOf(const pf::Widget& widget, pf::PortraitSpread spread) {
    const auto* button = dynamic_cast<const pf::Button*>(&widget);
    if (button || dynamic_cast<const pf::Slider*>(&widget) || dynamic_cast<const pf::Toggle*>(&widget)) {
        spread.size = pf::PortraitSpread::Size::Width;
        spread.minSide = kUprightControl;
        spread.closes = button && button->cancels;
    } else if (const auto* picture = dynamic_cast<const pf::TextureWidget*>(&widget); picture && picture->texture) {
        // A TextureWidget without a texture is a flat panel: it falls through with the caller's
        // size rule.
        spread.size = pf::PortraitSpread::Size::Keep;
    }
    return spread;
}

// Sets the place of an object's first widget, then goes down to the children. The break leaves
// only the loop, so the children of a widget that keeps its place are still visited, and an object
// without a widget is passed through.
void SpreadUnder(pf::GameObject& object, const pf::PortraitSpread& spread) {
    for (pf::Widget* widget : object.GetComponents<pf::Widget>()) {
        // A nudge of its own (a row's box) is spread with the rest.
        pf::PortraitPlace* place = object.GetComponent<pf::PortraitPlace>();
        // Left alone are a cover, a fixed upright position and a spread with a fitHeight, the sign
        // that an earlier UprightWindow reached it. AddToggleRow's spread sets only a nudge, so it
        // is filled in below.
        if (place && (place->cover || place->position || (place->spread && place->spread->fitHeight > 0.0f))) break;
        pf::PortraitSpread own = SpreadOf(*widget, spread);
        if (place) {
            if (place->spread) own.nudge = place->spread->nudge;
            place->spread = own;
            place->Unplace();
        } else {
            object.AddComponent<pf::PortraitPlace>([&](pf::PortraitPlace& p) { p.spread = own; });
        }
        break;
    }
    for (pf::Transform* child : object.transform().children()) SpreadUnder(*child->gameObject(), spread);
}

} // namespace

void UprightWindow(pf::GameObject& window, glm::vec2 size, float width) {
    pf::PortraitSpread spread;
    // The width only shrinks: 640 units into 500 gives 0.78125, while a 400-unit window keeps 1.
    spread.by = {size.x > width ? width / size.x : 1.0f, kUprightRowSpread};
    // Also marks the widgets reached as spread, so it must be above zero for an outer window's
    // later walk to leave them as they are.
    spread.fitHeight = size.y;
    SpreadUnder(window, spread);
}

void UprightWindow(pf::Widget& panel, float width) { UprightWindow(*panel.gameObject(), panel.size, width); }

namespace {

// One component serves both ways of holding the phone, so a sideways place joins an upright one
// already there.
pf::PortraitPlace& PlaceOf(pf::GameObject& object) {
    if (pf::PortraitPlace* p = object.GetComponent<pf::PortraitPlace>()) return *p;
    return *object.AddComponent<pf::PortraitPlace>();
}

pf::PortraitSpread SidewaysRows(float pitch, float centreY) {
    pf::PortraitSpread s;
    s.rowPitch = pitch;
    s.rowPixels = kSidewaysRow;
    s.centreY = centreY;
    return s;
}

bool IsControl(const pf::Widget& w) {
    return dynamic_cast<const pf::Button*>(&w) || dynamic_cast<const pf::Slider*>(&w) ||
           dynamic_cast<const pf::Toggle*>(&w);
}

// Unlike SpreadUnder this skips no widget with a place: a sideways place set earlier inside the
// window is replaced, nudge and all. Give single controls theirs, and any SidewaysNudge, after
// SidewaysWindow.
void SidewaysUnder(pf::GameObject& object, const pf::PortraitSpread& rows) {
    for (pf::Widget* widget : object.GetComponents<pf::Widget>()) {
        pf::PortraitSpread own = rows;
        const auto* picture = dynamic_cast<const pf::TextureWidget*>(widget);
        // A cover is known by its upright place, so CoverUpright has to come before
        // SidewaysWindow.
        const bool covers = object.GetComponent<pf::PortraitPlace>() && object.GetComponent<pf::PortraitPlace>()->cover;
        if (IsControl(*widget)) {
            own.size = pf::PortraitSpread::Size::Keep;
            own.minPixels = kSidewaysControl;
        } else if ((picture && picture->texture) || covers) {
            own.size = pf::PortraitSpread::Size::Keep;
        }
        PlaceOf(object).sideways = own;
        break;
    }
    for (pf::Transform* child : object.transform().children()) SidewaysUnder(*child->gameObject(), rows);
}

} // namespace

// Replaces the whole sideways place, so a second call drops the first one's shift and any row
// spacing from SidewaysColumn.
void Sideways(pf::Component& control, glm::vec2 inward) {
    pf::PortraitSpread s;
    s.nudge = inward;
    s.size = pf::PortraitSpread::Size::Keep;
    s.minPixels = kSidewaysControl;
    PlaceOf(*control.gameObject()).sideways = s;
}

void SidewaysColumn(std::initializer_list<pf::Component*> column, float pitch, float centreY) {
    pf::PortraitSpread s = SidewaysRows(pitch, centreY);
    s.size = pf::PortraitSpread::Size::Keep;
    s.minPixels = kSidewaysControl;
    for (pf::Component* c : column) PlaceOf(*c->gameObject()).sideways = s;
}

// Shifts add up: two calls of {10, 0} move the control 20 units. Without a sideways place set
// before, the shift is dropped.
void SidewaysNudge(pf::Component& control, glm::vec2 by) {
    if (auto& s = PlaceOf(*control.gameObject()).sideways) s->nudge += by;
}

void SidewaysWindow(pf::GameObject& window, float pitch, float height) {
    pf::PortraitSpread rows = SidewaysRows(pitch, 0.0f);
    rows.fitHeight = height;
    SidewaysUnder(window, rows);
}

pf::Button* AddButton(pf::Engine& engine, pf::GameObject& parent, const std::string& name, const std::string& text,
                      glm::vec2 at, glm::vec2 size) {
    return Place(engine, parent, name, at)->AddComponent<pf::Button>([&](pf::Button& b) {
        b.size = size;
        b.text = text;
        b.fontSize = 28.0f;
        // Under AddLabel's 2 and also under kClickAreaDepth, 5, so a button that shares a scene
        // with a click area needs its depth raised by the caller.
        b.depth = 1;
    });
}

void PlayClick() {
    if (G_SoundManager* sound = G_SoundManager::TryIns()) sound->PlaySE(kClickSound);
}

// `fn` is kept in the binding and runs later, so what it captures must live as long as `owner`. It
// must not be empty either: calling an empty std::function throws.
void OnClick(pf::Button& button, const pf::Lifetime& owner, const std::string& handler, std::function<void()> fn) {
    button.AddClick(owner, handler, {}, [fn = std::move(fn)](const pf::ClickArgs&) {
        PlayClick();
        fn();
    });
}

pf::Button* AddClickArea(pf::Engine& engine, pf::GameObject& parent, const std::string& name, int depth) {
    return Place(engine, parent, name, {0.0f, 0.0f})->AddComponent<pf::Button>([&](pf::Button& b) {
        // Centred on the parent, which must itself sit at the canvas's middle. On the upright
        // canvas, at least 780 units tall, 720 falls short, so the area needs CoverUpright there.
        b.size = kReference;
        b.depth = depth;
        b.normalColor = b.hoverColor = b.pressedColor = b.disabledColor = glm::vec4(0.0f);
    });
}

pf::Label* AddLabel(pf::Engine& engine, pf::GameObject& parent, const std::string& name, const std::string& text,
                    glm::vec2 at, float fontSize, glm::vec4 color) {
    return Place(engine, parent, name, at)->AddComponent<pf::Label>([&](pf::Label& l) {
        l.text = text;
        l.fontSize = fontSize;
        l.color = color;
        l.depth = 2;
    });
}

pf::Label* AddBoxText(pf::Engine& engine, pf::GameObject& box, const std::string& name, const std::string& text,
                      glm::vec2 at, glm::vec2 size, float fontSize, int depth) {
    pf::Label* label = AddLabel(engine, box, name, text, at, fontSize);
    label->size = size;
    label->wrap = true;
    label->depth = depth;
    return label;
}

pf::TextureWidget* AddPicture(pf::Engine& engine, pf::GameObject& parent, const std::string& name,
                              std::shared_ptr<pf::Texture> texture, glm::vec2 at, glm::vec2 size) {
    return Place(engine, parent, name, at)->AddComponent<pf::TextureWidget>([&](pf::TextureWidget& w) {
        w.texture = std::move(texture);
        w.size = size;
    });
}

// No texture is set: that is how the window layouts tell a panel from a picture, which keeps its
// shape.
pf::TextureWidget* AddPanel(pf::Engine& engine, pf::GameObject& parent, const std::string& name, glm::vec2 at,
                            glm::vec2 size, glm::vec4 color) {
    return Place(engine, parent, name, at)->AddComponent<pf::TextureWidget>([&](pf::TextureWidget& w) {
        w.size = size;
        w.color = color;
        w.raycastTarget = true;
    });
}

pf::Slider* AddSlider(pf::Engine& engine, pf::GameObject& parent, const std::string& name, glm::vec2 at,
                      float minValue, float maxValue, int depth) {
    return Place(engine, parent, name, at)->AddComponent<pf::Slider>([&](pf::Slider& s) {
        s.size = {400.0f, 28.0f};
        s.minValue = minValue;
        s.maxValue = maxValue;
        s.depth = depth;
    });
}

pf::Toggle* AddToggle(pf::Engine& engine, pf::GameObject& parent, const std::string& name, glm::vec2 at, int depth) {
    return Place(engine, parent, name, at)->AddComponent<pf::Toggle>([&](pf::Toggle& t) {
        t.size = {28.0f, 28.0f};
        t.depth = depth;
    });
}

pf::TextField* AddTextField(pf::Engine& engine, pf::GameObject& parent, const std::string& name,
                            const std::string& placeholder, glm::vec2 at, glm::vec2 size, int depth) {
    return Place(engine, parent, name, at)->AddComponent<pf::TextField>([&](pf::TextField& f) {
        f.placeholder = placeholder;
        f.size = size;
        f.depth = depth;
    });
}

// Rounds to the nearest whole percent where a plain cast would cut: 0.296 gives "30%", not "29%".
std::string PercentText(float v) { return std::to_string(int(std::lround(v * 100.0f))) + "%"; }

std::string WholeText(float v) { return std::to_string(int(std::lround(v))); }

std::string DecimalText(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(v));
    return text;
}

std::string TimesText(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", double(v));
    return text;
}

pf::Label* AddRowCaption(pf::Engine& engine, pf::GameObject& parent, const std::string& name, const std::string& text,
                         float y, int depth) {
    // The caption runs from -300 to -40 and the slider from -20 to 220. In a 640-unit window, -320
    // to 320, that leaves 100 units right of the slider for its value text.
    pf::Label* label = AddLabel(engine, parent, name, text, {kRowCaption.x, y}, 24.0f);
    label->size = {kRowCaption.y, 32.0f};
    label->alignment = pf::TextAlign::Left;
    label->depth = depth;
    return label;
}

pf::Slider* AddSliderRow(pf::Engine& engine, pf::GameObject& parent, const std::string& captionName,
                         const std::string& caption, const std::string& sliderName, float y, float minValue,
                         float maxValue, float step, ValueText text, int depth) {
    AddRowCaption(engine, parent, captionName, caption, y, depth);
    pf::Slider* slider = AddSlider(engine, parent, sliderName, {kRowSlider.x, y}, minValue, maxValue, depth);
    slider->size.x = kRowSlider.y;
    slider->step = step;
    // Compares function pointers: WholeText itself has to be passed, not a lambda that calls it.
    // With a step of 5 this stays false and the step does the snapping.
    slider->wholeNumbers = step == 0.0f && text == WholeText;
    slider->valueText = text;
    slider->valueWidth = 70.0f;
    return slider;
}

pf::Toggle* AddToggleRow(pf::Engine& engine, pf::GameObject& parent, const std::string& captionName,
                         const std::string& caption, const std::string& toggleName, float y, int depth) {
    AddRowCaption(engine, parent, captionName, caption, y, depth);
    const float left = kRowSlider.x - kRowSlider.y * 0.5f;  // where the row's control starts
    // Half the 28-unit box is 14, so its left edge falls on 100 - 120 = -20, level with the
    // sliders of other rows.
    pf::Toggle* box = AddToggle(engine, parent, toggleName, {left + 14.0f, y}, depth);
    // Upright the box grows to a fingertip from that same left end, clear of the
    // caption (the window's spread then narrows the row).
    const float spreadX = kUprightWindowWidth / kRowWindowWidth;
    pf::PortraitSpread nudge;
    // The shift is in landscape units, before the narrowing, hence the division: 30 / 0.78125 - 14
    // = 24.4. The centre goes from -6 to 18.4, which narrows to 14.375; less half of 60 that is
    // -15.625, just where the left end -20 lands. This holds for a 640-unit window spread to 500.
    nudge.nudge.x = kUprightControl * 0.5f / spreadX - 14.0f;
    box->gameObject()->AddComponent<pf::PortraitPlace>([&](pf::PortraitPlace& p) { p.spread = nudge; });
    return box;
}

std::shared_ptr<pf::Texture> PictureTexture(pf::Image image) {
    return std::make_shared<pf::Texture>(std::move(image), pf::TextureWrap::Clamp);
}

void AddSoundManager(pf::Engine& engine) { engine.CreateObject("SoundManager")->AddComponent<G_SoundManager>(); }

void AddMenuServices(pf::Engine& engine) {
    // On an object of its own, because it is kept from scene to scene and must not carry the
    // menu's cursor and key handling along.
    AddSoundManager(engine);
    pf::GameObject* menu = engine.CreateObject("MenuServices");
    menu->AddComponent<bgm_start>();
    menu->AddComponent<MenuCursor>();
    menu->AddComponent<FullScreenOption>();
    menu->AddComponent<pf::KeyGoesBack>();
    // A menu's fingers are its buttons'; the on-screen controls belong to play.
    menu->AddComponent<pf::NoTouchControlsHere>();
}

} // namespace menu_kit
