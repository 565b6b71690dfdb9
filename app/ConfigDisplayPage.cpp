/*
 * Builds the page once, as a panel with a scale section, a touch section and a Back button, and
 * leaves it hidden. Open and Close then only switch the panel's object on and off, so the same
 * widgets are used each time.
 */
#include "app/ConfigDisplayPage.h"

#include "app/ConfigTouchRows.h"
#include "app/ConfigUiScaleRow.h"
#include "app/MenuKit.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"

namespace {
constexpr glm::vec2 kPageSize{640.0f, 580.0f};  // covers the window exactly
constexpr glm::vec4 kPageColor{0.07f, 0.08f, 0.10f, 1.0f};  // opaque, like the controls page
constexpr float kSectionGap = 40.0f;
} // namespace

ConfigDisplayPage* ConfigDisplayPage::Build(pf::Engine& e, pf::GameObject& parent, glm::vec2 at, int depth) {
    using namespace menu_kit;
    pf::TextureWidget* panel = AddPanel(e, parent, "wndDisplay", at, kPageSize, kPageColor);
    panel->depth = depth;
    pf::GameObject* page = panel->gameObject();
    ConfigDisplayPage* self = page->AddComponent<ConfigDisplayPage>();

    AddLabel(e, *page, "lblDisplayTitle", "Display and touch", {0.0f, 255.0f}, 36.0f)->depth = depth;
    float y = AddUiScaleRow(e, *page, *self, 190.0f, depth);
    // The y returned by the scale row sets where the touch section begins: if it is 100, the title
    // sits at 80 and the touch rows start at 40.
    AddLabel(e, *page, "lblTouchTitle", "Touch play", {0.0f, y - kSectionGap * 0.5f}, 24.0f)->depth = depth;
    AddTouchRows(e, *page, *self, y - kSectionGap * 1.5f, depth);

    pf::Button* back = AddButton(e, *page, "btnDisplayBack", "Back", {0.0f, -250.0f}, {260.0f, 60.0f});
    back->depth = depth;
    back->cancels = true;
    // The bare self pointer relies on the button sitting under the page object that carries self.
    OnClick(*back, *self, "OnDisplayBack", [self] { self->Close(); });
    page->SetActive(false);
    return self;
}

void ConfigDisplayPage::Open() { gameObject()->SetActive(true); }

void ConfigDisplayPage::Close() { gameObject()->SetActive(false); }
