#pragma once
// One frame's view of every widget on screen: which widgets show, where, and in
// what order. Built from the scene each time it is needed (drawing, each pointer
// event), so it never holds on to a widget that was hidden or destroyed since.
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UIRect.h"

namespace pf {

class Engine;
class GameObject;
class UIRoot;
class Widget;

struct WidgetEntry {
    Widget* widget = nullptr;
    UIRect rect;                // window pixels, top-left origin
    float pixelsPerUnit = 1.0f; // canvas scale × the widget's composed y scale
};

// The height in window pixels of the text a label or a button shows; 0 for a widget
// with no text, so checks of how small text gets on a screen can skip it.
float TextPixels(const WidgetEntry& entry);

class WidgetTree {
public:
    // Every enabled widget on an active object under a live UIRoot, back to front:
    // canvases by sortOrder (then creation order); within a canvas by depth, then
    // parents before children and earlier siblings before later ones. A UIRoot below
    // another starts a canvas of its own.
    static WidgetTree Build(const Engine& engine, glm::vec2 screen);
    // The same for one canvas.
    static WidgetTree Build(const UIRoot& root, glm::vec2 screen);

    const std::vector<WidgetEntry>& entries() const { return entries_; }
    glm::vec2 screen() const { return screen_; }

    // The front-most raycast target under the point (window pixels, top left), or
    // null. It may not react to the pointer: a backdrop stops the pointer too.
    const WidgetEntry* HitTest(glm::vec2 point) const;
    const WidgetEntry* Find(const Widget* widget) const;
    // Centre, in window pixels from the top left, of the front-most widget on an
    // object of that name whose centre is on screen; widgets that take the pointer
    // win over those that do not.
    std::optional<glm::vec2> FindClickable(std::string_view objectName) const;

private:
    struct Placed {
        WidgetEntry entry;
        int depth;
    };
    void AddCanvas(const UIRoot& root);
    void AddObject(const GameObject& object, const UIRoot& root, glm::vec2 position, glm::vec2 scale,
                   std::vector<Placed>& out) const;

    glm::vec2 screen_{0.0f};
    std::vector<WidgetEntry> entries_;
};

} // namespace pf
