#pragma once
// The widgets the game's own screens are built of, in one look: canvases laid out
// for 1280 x 720 (centre origin, y up), buttons, captions, pictures and panels, and
// the services every menu scene holds. Every widget is an object of the given name,
// which is also what scripts click.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Image.h"

namespace pf {
class Button;
class Component;
class Engine;
class GameObject;
class Label;
class Lifetime;
class PortraitPlace;
class Slider;
class TextField;
class Texture;
class TextureWidget;
class Toggle;
class Widget;
} // namespace pf

namespace menu_kit {

inline constexpr glm::vec2 kReference{1280.0f, 720.0f};
// The dark slate of the configuration window and its pages. The pages are opaque:
// the window under them would only distract.
inline constexpr glm::vec4 kPanelColor{0.07f, 0.08f, 0.10f, 1.0f};

// A canvas object for the 1280 x 720 reference layout.
pf::GameObject* Canvas(pf::Engine& engine, const std::string& name, int sortOrder = 0);

// A menu's canvas on a phone held upright: a column kPortraitWidth units across (a
// 390-pixel-wide phone then draws a unit at 0.75 px: 28-unit text at 21 px, a
// 60-unit button 45 px tall), at least kPortraitHeight tall (a 320 x 480 screen),
// where each widget takes the upright place given here (UIRoot, PortraitPlace).
inline constexpr float kPortraitWidth = 520.0f;
inline constexpr float kPortraitHeight = 780.0f;
void StandUpright(pf::GameObject& canvas);
// The widget's place on the upright canvas; its landscape one stays as built.
pf::PortraitPlace* Upright(pf::Component& widget, glm::vec2 at);
// Grows the widget on the upright canvas to cover it all (a backdrop, a picture).
pf::PortraitPlace* CoverUpright(pf::Component& widget);
// A window of the landscape layout (`window` and what it holds, `size` units in all)
// on the upright canvas: `width` units across at most, its rows
// up to kUprightRowSpread times as far apart (less on a short screen: it always
// fits), every button, slider and box kUprightControl units each way at least, and
// its ways out (Resume, Back, OK: the `cancels` buttons) a fingertip on any phone.
// Widgets already given an upright place (a page of the window built as a window of
// its own first) keep it.
inline constexpr float kUprightRowSpread = 1.5f;
inline constexpr float kUprightControl = 60.0f;
inline constexpr float kUprightWindowWidth = 500.0f;  // the settings windows and boxes
void UprightWindow(pf::GameObject& window, glm::vec2 size, float width);
// The same for a window that is a panel of its own size.
void UprightWindow(pf::Widget& panel, float width);

// On a phone held sideways (UIRoot::Sideways, the menus' canvases) the reference
// layout's buttons come out a third too low for a thumb: there each control given
// here is at least kSidewaysControl pixels each way where it stands, and a column of
// them (`pitch` units apart, about the line y = `centreY`) or a window's rows come
// apart to kSidewaysRow pixels a row.
inline constexpr float kSidewaysControl = 44.0f;
inline constexpr float kSidewaysRow = 50.0f;
// `inward` moves it (canvas units) where its grown size would reach past an edge.
void Sideways(pf::Component& control, glm::vec2 inward = glm::vec2(0.0f));
void SidewaysColumn(std::initializer_list<pf::Component*> column, float pitch, float centreY);
// Moves a control's sideways place (after Sideways or SidewaysColumn) by landscape
// units, before its row comes apart: two buttons of one row side by side.
void SidewaysNudge(pf::Component& control, glm::vec2 by);
void SidewaysWindow(pf::GameObject& window, float pitch, float height);

pf::Button* AddButton(pf::Engine& engine, pf::GameObject& parent, const std::string& name, const std::string& text,
                      glm::vec2 at, glm::vec2 size = {260.0f, 60.0f});
// `fn` runs on a click while `owner` lives, after the click's tick (the sound
// manager's effect kClickSound); `handler` names the binding.
inline constexpr int kClickSound = 10;
// The tick alone, for a button whose handler needs the click's sender.
void PlayClick();
void OnClick(pf::Button& button, const pf::Lifetime& owner, const std::string& handler, std::function<void()> fn);
// A button that covers the whole reference area and draws nothing: "click anywhere".
// The depth a scene's "click anywhere" area takes: over the picture, under the
// adverts and buttons a scene puts on it.
inline constexpr int kClickAreaDepth = 5;
pf::Button* AddClickArea(pf::Engine& engine, pf::GameObject& parent, const std::string& name, int depth);

pf::Label* AddLabel(pf::Engine& engine, pf::GameObject& parent, const std::string& name, const std::string& text,
                    glm::vec2 at, float fontSize = 28.0f, glm::vec4 color = glm::vec4(1.0f));
// A message in a box: the text wraps inside `size` (canvas units), so however long
// a line or a file name it stays inside the box.
pf::Label* AddBoxText(pf::Engine& engine, pf::GameObject& box, const std::string& name, const std::string& text,
                      glm::vec2 at, glm::vec2 size, float fontSize, int depth);
pf::TextureWidget* AddPicture(pf::Engine& engine, pf::GameObject& parent, const std::string& name,
                              std::shared_ptr<pf::Texture> texture, glm::vec2 at, glm::vec2 size);
// A flat panel that stops the pointer from reaching what lies under it.
pf::TextureWidget* AddPanel(pf::Engine& engine, pf::GameObject& parent, const std::string& name, glm::vec2 at,
                            glm::vec2 size, glm::vec4 color);

// The settings windows' controls, drawn at `depth`: a 400 x 28 slider over
// [minValue, maxValue] and a 28 x 28 box.
pf::Slider* AddSlider(pf::Engine& engine, pf::GameObject& parent, const std::string& name, glm::vec2 at,
                      float minValue, float maxValue, int depth);
pf::Toggle* AddToggle(pf::Engine& engine, pf::GameObject& parent, const std::string& name, glm::vec2 at, int depth);
// A one-line text entry (`placeholder` shows while it is empty), drawn at `depth`.
pf::TextField* AddTextField(pf::Engine& engine, pf::GameObject& parent, const std::string& name,
                            const std::string& placeholder, glm::vec2 at, glm::vec2 size, int depth);

// The settings windows' rows, one a line and kRowPitch apart, centred on y: the
// caption left-aligned in the window's left half, the control on the right. A
// slider row's slider snaps to `step` (0: whole numbers when `text` is WholeText,
// else any value) and writes its value right of itself with `text`.
inline constexpr float kRowPitch = 44.0f;
inline constexpr float kRowWindowWidth = 640.0f;  // the windows the rows are laid out for
inline constexpr glm::vec2 kRowCaption{-170.0f, 260.0f};  // centre x, width
inline constexpr glm::vec2 kRowSlider{100.0f, 240.0f};    // centre x, width
using ValueText = std::string (*)(float);
std::string PercentText(float v);    // 0.8 -> "80%"
std::string WholeText(float v);      // 90.0 -> "90"
std::string DecimalText(float v);    // 2.5 -> "2.5"
std::string TimesText(float v);      // 1.25 -> "1.25x"
pf::Label* AddRowCaption(pf::Engine& engine, pf::GameObject& parent, const std::string& name, const std::string& text,
                         float y, int depth);
pf::Slider* AddSliderRow(pf::Engine& engine, pf::GameObject& parent, const std::string& captionName,
                         const std::string& caption, const std::string& sliderName, float y, float minValue,
                         float maxValue, float step, ValueText text, int depth);
// A box at the control's left end.
pf::Toggle* AddToggleRow(pf::Engine& engine, pf::GameObject& parent, const std::string& captionName,
                         const std::string& caption, const std::string& toggleName, float y, int depth);

// A picture of ours as a texture for the widgets (clamped at the edges).
std::shared_ptr<pf::Texture> PictureTexture(pf::Image image);

// What each menu scene holds: the sound manager (kept from the scene before when
// there is one), the menu music, a free cursor, the full-screen key and Escape as
// the way back (a menu's Cancel, a box's Keep, an advert's close), and no on-screen
// controls of touch play.
void AddMenuServices(pf::Engine& engine);
// The sound manager alone, for scenes with music of their own.
void AddSoundManager(pf::Engine& engine);

} // namespace menu_kit
