#pragma once
// A canvas in a fresh engine and short ways to hang widgets on it, for the widget
// toolkit's tests. The screen is 800 × 600 unless a test says otherwise, so the
// canvas origin (the screen centre) is at window pixel (400, 300).
#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/Engine.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTree.h"

namespace pf::test {

inline constexpr glm::vec2 kScreen{800.0f, 600.0f};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        canvasObject = engine.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<UIRoot>();
    }

    // A widget of type T on a new object under `parent` (the canvas by default).
    template <class T>
    T* Add(const std::string& name, glm::vec2 position, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent ? parent : canvasObject);
        o->transform().localPosition = {position.x, position.y, 0.0f};
        return o->AddComponent<T>([&](T& w) { w.size = size; });
    }
    GameObject* Group(const std::string& name, glm::vec2 position, glm::vec2 scale = glm::vec2(1.0f),
                      GameObject* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent ? parent : canvasObject);
        o->transform().localPosition = {position.x, position.y, 0.0f};
        o->transform().localScale = {scale.x, scale.y, 1.0f};
        return o;
    }
    WidgetTree Tree(glm::vec2 screen = kScreen) const { return WidgetTree::Build(engine, screen); }
    // The object of the front-most raycast target at a window pixel, or "".
    std::string HitName(glm::vec2 point) const {
        WidgetTree tree = Tree();
        const WidgetEntry* hit = tree.HitTest(point);
        return hit ? hit->widget->gameObject()->name : "";
    }

    Engine engine;
    GameObject* canvasObject = nullptr;
    UIRoot* canvas = nullptr;
};

inline ::testing::AssertionResult RectNear(const UIRect& got, glm::vec2 min, glm::vec2 max, float tol = 1e-3f) {
    auto near = [&](glm::vec2 a, glm::vec2 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec2(tol))); };
    if (near(got.min, min) && near(got.max, max)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.min.x << "," << got.min.y << ")-(" << got.max.x << ","
                                         << got.max.y << ") want (" << min.x << "," << min.y << ")-(" << max.x << ","
                                         << max.y << ")";
}

} // namespace pf::test
