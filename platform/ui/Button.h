#pragma once
// A push button: an ordered list of click handlers, run when a pointer presses and
// releases on it (or Click() is called). Looks: a flat rectangle or a texture,
// tinted by the normal, hover and pressed colours, with optional centred text. For
// an invisible click area give every colour an alpha of 0 and no text.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ComponentT.h"
#include "platform/ui/ClickArgs.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/Widget.h"

namespace pf {

class Texture;

class Button : public ComponentT<Button, Widget> {
public:
    using Handler = std::function<void(const ClickArgs&)>;

    Button();

    std::string text;
    float fontSize = 20.0f;
    glm::vec4 textColor{1.0f};
    std::shared_ptr<Texture> texture;  // none: a flat rectangle
    UVRect uvRect;
    glm::vec4 normalColor{0.20f, 0.22f, 0.26f, 0.90f};
    glm::vec4 hoverColor{0.30f, 0.33f, 0.39f, 0.95f};
    glm::vec4 pressedColor{0.13f, 0.14f, 0.17f, 1.00f};
    glm::vec4 disabledColor{0.20f, 0.22f, 0.26f, 0.45f};

    // Handlers run in the order added. A named handler carries named values that
    // its ClickArgs hands back; one bound with an owner is skipped once the owner
    // (a component or object) is destroyed.
    void AddClick(Handler fn);
    void AddClick(std::string name, ClickParams params, Handler fn);
    void AddClick(const Lifetime& owner, std::string name, ClickParams params, Handler fn);
    void ClearClicks() { clicks_.clear(); }

    // Runs the click list with this button as the current sender.
    void Click();

    bool interactive() const override { return interactable; }
    void OnPointerClick() override { Click(); }
    void Draw(UIPainter& painter, const WidgetLayout& layout) const override;

private:
    struct Entry {
        std::string name;
        ClickParams params;
        Handler fn;
        std::weak_ptr<LifeToken> owner;
        bool guarded = false;
    };
    std::vector<Entry> clicks_;
};

} // namespace pf
