#pragma once
// What of the host's world the play scene shows besides the cells: every other
// player as a body with the name drawn above it, the host's drops as the game's drop
// objects (which the host, not this game, hands out), and the host's inventory of
// this player in G_PlyaerData.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <glm/vec2.hpp>

#include "net/ClientWorld.h"
#include "platform/engine/Ref.h"

namespace pf {
class GameObject;
}

namespace net {

class NetWorldView {
public:
    // Brings bodies, drops and the inventory in line with `world`.
    void Sync(const ClientWorld& world);
    // A crack stage (0..2, 255 for none) the host shows on a cell. The player's own
    // strikes show their cracks already; another's fade after the breaker's idle time.
    void ShowCrack(const Crack& c);
    // The names over the bodies, in the GUI pass.
    void DrawNames() const;
    void Clear();
    // The name of a player shown until now; "a player" for one never shown.
    std::string NameOf(uint32_t id) const;
    // Where a name's text goes, its top left in the GUI's units, for the point the
    // camera sees at `pixel` (its viewport's pixels, from the bottom left): the GUI's
    // units are the window's, which a display of high density draws with more pixels.
    static glm::vec2 NamePlace(const glm::vec3& pixel, glm::ivec2 viewport, glm::vec2 gui, glm::vec2 text);

private:
    struct Body {
        pf::Ref<pf::GameObject> object;
        std::string name;
    };
    void SyncBodies(const ClientWorld& world);
    void SyncDrops(const ClientWorld& world);
    void SyncInventory(const ClientWorld& world);
    void FadeCracks();
    struct ShownCrack {
        pf::Ref<pf::GameObject> object;
        double shownAt = 0;
    };

    std::map<uint32_t, Body> bodies_;
    std::map<uint32_t, pf::Ref<pf::GameObject>> drops_;
    std::map<std::tuple<int, int, int>, ShownCrack> cracks_;
    Inventory shownInventory_;
    bool inventoryShown_ = false;
};

} // namespace net
