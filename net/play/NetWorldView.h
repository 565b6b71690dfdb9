#pragma once
// What of the host's world the play scene shows besides the cells: every other
// player as a body with the name drawn above it, the host's drops as the game's drop
// objects (which the host, not this game, hands out), and the host's inventory of
// this player in G_PlyaerData.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec4.hpp>

#include <glm/vec2.hpp>

#include "net/ClientWorld.h"
#include "platform/engine/Ref.h"

namespace pf {
class GameObject;
}

namespace net {

class NetCreature;

// Another player as this player's camera shows them now.
struct PlayerSighting {
    std::string name;
    // The body is before the camera, inside the picture, not around the camera itself,
    // and no cell stands between the eyes and its head; its name too is on the screen.
    bool seen = false;
    glm::vec2 label{0.0f};  // the name's bottom centre, in the GUI's units (top-left origin)
    float distance = 0;     // from the camera to the body's middle
};

class NetWorldView {
public:
    // How the host's creatures look: copies of `enemy` (which carries a NetCreature)
    // and the scene's own boss, whose health becomes the host's boss's.
    void SetCreatureShapes(pf::GameObject* enemy, NetCreature* boss);
    // The host says a creature is no more; `died`: it fell to a player's claws.
    void CreatureGone(uint32_t id, bool died);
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
    // Every other player shown, by id, as the main camera sees them.
    std::vector<PlayerSighting> Sightings() const;
    // Where a name's bottom centre goes in the GUI's units (top-left origin), for the
    // point the camera sees at `pixel` (its viewport's pixels, from the bottom left):
    // the GUI's units are the window's, which a display of high density draws with
    // more pixels.
    static glm::vec2 NamePlace(const glm::vec3& pixel, glm::ivec2 viewport, glm::vec2 gui);

private:
    struct Body {
        pf::Ref<pf::GameObject> object;
        std::string name;
    };
    void SyncBodies(const ClientWorld& world);
    void SyncDrops(const ClientWorld& world);
    void SyncInventory(const ClientWorld& world);
    void SyncCreatures(const ClientWorld& world);
    void ShowBoss(const CreatureAdd& c);
    void FadeCracks();
    struct ShownCrack {
        pf::Ref<pf::GameObject> object;
        double shownAt = 0;
    };

    std::map<uint32_t, Body> bodies_;
    std::map<uint32_t, pf::Ref<pf::GameObject>> drops_;
    // A shown enemy flashes red for a second after each hurt, as the single game's do,
    // and a dying one stays red.
    struct ShownEnemy {
        pf::Ref<pf::GameObject> object;
        std::vector<glm::vec4> colours;  // its own, to come back to
        float health = 0;
        double redUntil = 0;
    };
    void Flash(ShownEnemy& e, float health);
    std::map<uint32_t, ShownEnemy> enemies_;
    pf::GameObject* enemyShape_ = nullptr;
    pf::Ref<NetCreature> boss_;
    std::map<std::tuple<int, int, int>, ShownCrack> cracks_;
    Inventory shownInventory_;
    bool inventoryShown_ = false;
};

} // namespace net
