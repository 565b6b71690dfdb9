#pragma once
// The base of every widget: a rectangle centred on its object's position in the
// canvas of the nearest UIRoot above it. Position and scale are the x and y of the
// object's transform (localPosition, localScale), so copying a template, parenting
// and game code that moves objects all agree with what is drawn; a widget adds its
// size, its depth and whether it takes the pointer.
//
// A widget shows while its component is enabled and its object is active in the
// hierarchy, so hiding a window object with SetActive hides everything below it.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/UIRect.h"

namespace pf {

class UIPainter;
class UIRoot;

// Where a widget is this frame and what the pointer does to it.
struct WidgetLayout {
    UIRect rect;                // window pixels, top-left origin
    float pixelsPerUnit = 1.0f; // pixels per unit of the widget's own size (text scales by it)
    bool hovered = false;       // the mouse is over it and it would take a press
    bool pressed = false;       // a pointer pressed on it is down and over it
};

class Widget : public Component {
public:
    glm::vec2 size{100.0f, 100.0f};  // canvas units before scale; the pivot is the centre
    // On screen never smaller than this many window pixels (0: no floor), whatever
    // the canvas's scale: an advert's close button stays a fingertip on a small screen.
    glm::vec2 minPixels{0.0f};
    // Draw order within a canvas: by depth, then parents before children and earlier
    // siblings before later ones; what draws later lies on top and is hit first.
    int depth = 0;
    // Only raycast targets are hit; one that does not react (a backdrop) still stops
    // the pointer from reaching what lies under it.
    bool raycastTarget = false;
    bool interactable = true;
    // Menu navigation (a pad) may put the focus on it. Off for pointer shortcuts
    // whose pad has a button of its own, such as an on-screen pause button in play,
    // where the pad's A jumps and must not press it.
    bool navigable = true;
    // Menu navigation's back press (the pad's B) presses it while it is in the front
    // layer: a window's Back, Resume or Cancel.
    bool cancels = false;
    // The keyboard's Return presses it while it is in the front layer and the player
    // has not put the focus on a widget: a box's OK, a menu's Start. (The pad's A
    // first shows where the focus is, as ever.)
    bool confirms = false;
    glm::vec4 color{1.0f};  // tint; alpha fades the widget

    glm::vec2 localPosition() const;
    void setLocalPosition(glm::vec2 p);
    glm::vec2 localScale() const;
    void setLocalScale(glm::vec2 s);

    // The nearest canvas at or above this widget's object, or null.
    UIRoot* root() const;
    // Pivot position and scale composed through every object up to the root, in
    // canvas units (centre origin, y up). False without a root.
    bool CanvasPlacement(glm::vec2* position, glm::vec2* scale) const;
    // The rectangle in canvas units; empty without a root.
    UIRect canvasRect() const;

    // The size layout uses; a label with no size of its own measures its text.
    virtual glm::vec2 contentSize() const { return size; }
    // Takes presses (buttons, toggles, sliders); others only block or let through.
    virtual bool interactive() const { return false; }
    virtual void Draw(UIPainter& painter, const WidgetLayout& layout) const {}

    // Pointer hooks, called with the pointer and this widget's rect in window pixels.
    virtual void OnPointerDown(glm::vec2 point, const UIRect& rect) {}
    virtual void OnPointerDrag(glm::vec2 point, const UIRect& rect) {}
    // A press and a release on this widget.
    virtual void OnPointerClick() {}
};

} // namespace pf
