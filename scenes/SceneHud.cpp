/*
 * Builds two separate canvases: the play HUD, with the hotbar and health bar, and the save mark.
 * The HUD's builders create their widgets under one of two anchor objects and store pointers to
 * those that change in the PlayHud component, so that component has to exist before they run.
 * Positions are offsets from the anchor, with y growing upward, which makes hotbar heights
 * positive and health bar heights negative. Within a canvas, depth stacks the pieces: frames and
 * backings lowest, then fills and icons, then text.
 */
#include "scenes/SceneHud.h"

#include <string>

#include "art/GameAssets.h"
#include "art/HudArt.h"
#include "flow/MenuKit.h"
#include "flow/PlayHud.h"
#include "flow/SaveMark.h"
#include "items/ItemIcon.h"
#include "platform/engine/Engine.h"
#include "platform/ui/HiddenInTouchPlay.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/UIRoot.h"
#include "world/BlockKinds.h"

namespace {

constexpr int kHudCanvasOrder = 2;        // over the world, under the inventory and the windows
constexpr int kSaveMarkCanvasOrder = 50;  // over everything, in every scene

// The hotbar, under the middle of the bottom edge: cells of 46 on a pitch of 50,
// the two hands apart from the row, PlayHud::kBarWidth in all.
constexpr float kCell = 46.0f;
constexpr float kPitch = 50.0f;
constexpr float kHandGap = 12.0f;
// Half the bar lies left of the anchor's x = 0, so the hotbar is centred on it.
constexpr float kLeft = -PlayHud::kBarWidth * 0.5f;
// A cell's centre: 10 units of margin plus half of 46 gives 33, so cells span 10 to 56 above the
// anchor.
constexpr float kRowY = 10.0f + kCell * 0.5f;
constexpr float kIcon = 34.0f;
constexpr glm::vec4 kCellBack{0.08f, 0.08f, 0.10f, 0.72f};
constexpr glm::vec4 kHeldColour{1.0f, 0.82f, 0.30f, 1.0f};

// The health bar, from the top left corner.
constexpr glm::vec2 kHeartAt{30.0f, -30.0f};
constexpr float kBarLeft = 54.0f;
constexpr glm::vec2 kBarSize{240.0f, 26.0f};

// A null texture is passed for the plain rectangles, whose look then comes from the colour the
// caller sets.
pf::TextureWidget* Picture(pf::Engine& e, pf::GameObject& parent, const std::string& name, glm::vec2 at,
                           glm::vec2 size, std::shared_ptr<pf::Texture> texture, int depth) {
    pf::TextureWidget* w = menu_kit::AddPicture(e, parent, name, std::move(texture), at, size);
    w->depth = depth;
    return w;
}

pf::Label* CountLabel(pf::Engine& e, pf::GameObject& parent, const std::string& name, glm::vec2 at,
                      pf::TextAlign align, float size) {
    pf::Label* l = menu_kit::AddLabel(e, parent, name, "", at, size);
    // 40 units wide in a cell of 46, so left- or right-aligned text stops 3 units inside the
    // cell's edge.
    l->size = {kCell - 6.0f, size};
    l->alignment = align;
    l->depth = 3;
    return l;
}

// Centre of a cell counted from the bar's left end: index 0 gives kLeft + 23, index 1 gives kLeft
// + 73, leaving 4 units between neighbours. The extra gap after the hands is not included;
// BuildRow adds it.
float CellX(int index) { return kLeft + kCell * 0.5f + kPitch * float(index); }

pf::GameObject* Anchor(pf::Engine& e, pf::GameObject& canvas, const char* name) {
    return e.CreateObject(name, &canvas);
}

void BuildHands(pf::Engine& e, pf::GameObject& canvas, PlayHud& hud) {
    // Made on the first call and kept for the whole run, so building the scene again reuses the
    // same texture.
    static const std::shared_ptr<pf::Texture> claws = menu_kit::PictureTexture(hud_art::MakeClawIcon());
    const GameAssets& a = GameAssets::Get();
    // The frame is 52 units across at depth 0, behind the 46-unit backing at depth 1, so only a
    // 3-unit rim shows. It starts on the first hand.
    hud._heldFrame = Picture(e, canvas, "hotbarHeld", {CellX(0), kRowY}, {kCell + 6.0f, kCell + 6.0f}, nullptr, 0);
    hud._heldFrame->color = kHeldColour;
    for (int h = 0; h < PlayHud::kHands; ++h) {
        const std::string n = std::to_string(h + 1);
        pf::TextureWidget* back = Picture(e, canvas, "hotbarHand" + n, {CellX(h), kRowY}, {kCell, kCell}, nullptr, 1);
        back->color = kCellBack;
        hud._hands[size_t(h)] = back;
        pf::TextureWidget* icon = Picture(e, *back->gameObject(), "hotbarHandIcon" + n, {0, 0}, {kIcon, kIcon},
                                          h == 0 ? claws : a.atlas, 2);
        if (h == 1) icon->uvRect = ItemIconUV(BlockStone()._uv2d);  // the held item places stone
        pf::Label* key = CountLabel(e, *back->gameObject(), "lblHotbarKey" + n, {0, 13}, pf::TextAlign::Left, 15.0f);
        key->text = n;
        // The keys 1 and 2 mean nothing to a finger.
        key->gameObject()->AddComponent<pf::HiddenInTouchPlay>();
    }
}

void BuildRow(pf::Engine& e, pf::GameObject& canvas, PlayHud& hud) {
    const GameAssets& a = GameAssets::Get();
    for (int i = 0; i < PlayHud::kRowCells; ++i) {
        const std::string n = std::to_string(i);
        // Row cells continue the hands' numbering, then shift by kHandGap. With two hands, cell 0
        // is centred at kLeft + 135, and 16 units separate it from the second hand instead of 4.
        const glm::vec2 at{CellX(i + PlayHud::kHands) + kHandGap, kRowY};
        pf::TextureWidget* back = Picture(e, canvas, "hotbar" + n, at, {kCell, kCell}, nullptr, 1);
        back->color = kCellBack;
        hud._cells[size_t(i)].icon = Picture(e, *back->gameObject(), "hotbarIcon" + n, {0, 2}, {kIcon, kIcon}, a.atlas, 2);
        // The count overlaps the icon's lower part and stays readable because its depth is 3
        // against the icon's 2.
        hud._cells[size_t(i)].count = CountLabel(e, *back->gameObject(), "lblHotbarCount" + n, {0, -13}, pf::TextAlign::Right, 18.0f);
    }
}

void BuildHealth(pf::Engine& e, pf::GameObject& canvas, PlayHud& hud) {
    static const std::shared_ptr<pf::Texture> heart = menu_kit::PictureTexture(hud_art::MakeHeartIcon());
    Picture(e, canvas, "healthHeart", kHeartAt, {32.0f, 32.0f}, heart, 2);
    const float y = kHeartAt.y;
    pf::TextureWidget* back = Picture(e, canvas, "healthBack", {kBarLeft + kBarSize.x * 0.5f, y},
                                      kBarSize + glm::vec2(4.0f), nullptr, 0);
    back->color = {0.05f, 0.05f, 0.06f, 0.8f};
    // The fill sits 2 units inside the bar's nominal box: it starts at 56 and is 236 wide, ending
    // at 292. These two numbers must match the fill widget built below, which is centred at 174.
    hud._healthLeft = kBarLeft + 2.0f;
    hud._healthWidth = kBarSize.x - 4.0f;
    hud._healthFill = Picture(e, canvas, "healthFill", {kBarLeft + kBarSize.x * 0.5f, y},
                              {hud._healthWidth, kBarSize.y - 4.0f}, nullptr, 1);
    hud._healthFill->color = {0.80f, 0.16f, 0.18f, 0.95f};
    hud._healthLabel = menu_kit::AddLabel(e, canvas, "lblHealth", "", {kBarLeft + kBarSize.x * 0.5f, y}, 20.0f);
    hud._healthLabel->depth = 3;
}

} // namespace

void BuildPlayHud(pf::Engine& e) {
    pf::GameObject* canvas = menu_kit::Canvas(e, "HudCanvas", kHudCanvasOrder);
    PlayHud* hud = canvas->AddComponent<PlayHud>();
    pf::GameObject* bottom = Anchor(e, *canvas, "hudBottom");
    pf::GameObject* topLeft = Anchor(e, *canvas, "hudTopLeft");
    hud->_bottom = bottom;
    hud->_topLeft = topLeft;
    BuildHands(e, *bottom, *hud);
    BuildRow(e, *bottom, *hud);
    BuildHealth(e, *topLeft, *hud);
}

void BuildSaveMark(pf::Engine& e) {
    // At the GUI's own size: it is text to read, whatever the screen.
    pf::GameObject* canvas = e.CreateObject("SaveMarkCanvas");
    canvas->AddComponent<pf::UIRoot>([](pf::UIRoot& root) { root.sortOrder = kSaveMarkCanvasOrder; });
    pf::GameObject* mark = e.CreateObject("SaveMark", canvas);
    // Starts fully transparent at a token size.
    pf::TextureWidget* back = menu_kit::AddPanel(e, *mark, "saveMarkBack", {0, 0}, {10, 10}, {0, 0, 0, 0});
    back->raycastTarget = false;  // a mark, never in the way of a click
    back->depth = 0;
    pf::Label* label = menu_kit::AddLabel(e, *mark, SaveMark::kLabelName, "", {0, 0}, 22.0f);
    label->alignment = pf::TextAlign::Left;
    canvas->AddComponent<SaveMark>([&](SaveMark& m) {
        m._anchor = mark;
        m._label = label;
        m._back = back;
    });
}
