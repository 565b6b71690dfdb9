#pragma once
// The ad placements for the scene builders, one line each:
//
//   scene_ads::AddInterstitial(e);                       // full-screen ad, shown by the flow
//   scene_ads::AddBanner(e);                             // banner at the top, shows at once
//   scene_ads::AddNativePanel(e, canvas, {0, -250});     // our panel filled with native ad data
//   scene_ads::AddAdWall(e, canvas, {-500, -300});       // a button that shows the ad wall
//   scene_ads::AddStoreButton(e, canvas, {500, -300});   // a button to our store page
//
// Where a player meets them: the banner on the title and the save-slot menu, the
// native panel on the area select, the ad wall and the store button on the ending
// and the credits, the interstitial after the opening story and on save and exit.
//
// Each makes its own root object (named after the component) for the placements
// without widgets of their own; the others go under `canvas`, an object with a
// UIRoot, or, when it is null, under a canvas "AdCanvas" made for them (1280 x 720
// reference). Positions are canvas units from the centre, y up. With the ads off
// everything is still built and does nothing.
#include <glm/vec2.hpp>

namespace pf {
class Engine;
class GameObject;
} // namespace pf

class ad_imobbile_inter;
class ad_imobile_banner;
class ad_imobile_nativeWide;
class ad_imobile_wall;
class ad_myadd1;

namespace scene_ads {

ad_imobbile_inter* AddInterstitial(pf::Engine& e, bool dontDestroy = false);
ad_imobile_banner* AddBanner(pf::Engine& e, bool dontDestroy = false);
// A 640 x 140 panel: AdImage, AdTitle, AdDescription, AdSponcered and "btnAdClose".
ad_imobile_nativeWide* AddNativePanel(pf::Engine& e, pf::GameObject* canvas, glm::vec2 position);
// The same with its place and a narrower layout on an upright canvas (menu_kit::StandUpright).
ad_imobile_nativeWide* AddNativePanel(pf::Engine& e, pf::GameObject* canvas, glm::vec2 position, glm::vec2 upright);
// The wall's button "btnAdWall" calls DoShow. `depth` puts the button over a
// scene's own widgets (a click-anywhere area).
ad_imobile_wall* AddAdWall(pf::Engine& e, pf::GameObject* canvas, glm::vec2 position, int depth = 0);
// The button "btnStore" calls OnBtnClick.
ad_myadd1* AddStoreButton(pf::Engine& e, pf::GameObject* canvas, glm::vec2 position, int depth = 0);

} // namespace scene_ads
