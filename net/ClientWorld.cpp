/*
 * Turns the host's messages, one at a time, into changes of the local world. A refusal is taken at
 * any moment, a welcome once, and everything else only after the welcome, because the welcome
 * sizes the grid and sets the chunk count the later checks rely on. A false return comes with the
 * reason in why. Outgoing requests share one rising counter, seq_.
 */
#include "net/ClientWorld.h"

#include "net/ChunkZip.h"
#include "world/BlockKinds.h"
#include "world/WorldFile.h"

namespace net {

bool ClientWorld::Apply(const Message& m, std::string* why) {
    // The comma expression stores the reason and yields false. Unlike in UnzipChunk, why must not
    // be null here.
    auto bad = [why](const char* what) { return *why = what, false; };
    if (const Refuse* r = std::get_if<Refuse>(&m)) return refused_ = *r, true;
    if (const Welcome* w = std::get_if<Welcome>(&m)) {
        if (welcome_) return bad("the host welcomed the player twice");
        if (w->version != kProtocolVersion) return bad("the host speaks another game protocol");
        if (!WorldFile::CheckSize(w->sizeX, w->sizeY, w->sizeZ, w->chunkSize).empty())
            return bad("the host's world has a size the game cannot hold");
        // Widened to 64 bits before multiplying, so the product is not cut to 32. A world of 64 x
        // 32 x 64 with chunks of 16 must announce 4 * 2 * 4 = 32 chunks.
        const uint64_t chunks = uint64_t(w->sizeX / w->chunkSize) * uint64_t(w->sizeY / w->chunkSize) *
                                uint64_t(w->sizeZ / w->chunkSize);
        if (w->chunkCount != chunks) return bad("the host announced the wrong number of chunks");
        welcome_ = *w;
        grid.reset(w->sizeX, w->sizeY, w->sizeZ);
        return true;
    }
    if (!welcome_) return bad("the host sent the world before its welcome");
    if (const ChunkCells* c = std::get_if<ChunkCells>(&m)) {
        if (chunksIn_ >= welcome_->chunkCount) return bad("the host sent more chunks than it announced");
        if (!UnzipChunk(*c, welcome_->chunkSize, &grid, why)) return false;
        // Only a chunk that unpacked counts, since ready() compares this number with the announced
        // one.
        ++chunksIn_;
        return true;
    }
    if (const Cell* c = std::get_if<Cell>(&m)) return ApplyCell(*c, why);
    if (const Poses* p = std::get_if<Poses>(&m)) {
        // A pose for an id not in others is skipped, so a late one cannot bring back a player who
        // has left.
        for (const Pose& pose : p->poses)
            if (auto it = others.find(pose.id); it != others.end()) it->second.pose = pose;
        return true;
    }
    // A known id is overwritten, and the new pose carries just the id until the first Poses
    // message names it.
    if (const Joined* j = std::get_if<Joined>(&m)) return others[j->id] = OtherPlayer{j->name, Pose{j->id}}, true;
    if (const Left* l = std::get_if<Left>(&m)) return others.erase(l->id), true;
    if (const Correct* c = std::get_if<Correct>(&m)) return correction = c->pos, true;
    if (const Inventory* i = std::get_if<Inventory>(&m)) return inventory = *i, true;
    if (const DropAdd* d = std::get_if<DropAdd>(&m)) return drops[d->dropId] = *d, true;
    if (const DropGone* d = std::get_if<DropGone>(&m)) return drops.erase(d->dropId), true;
    if (std::holds_alternative<Crack>(m)) return true;  // shown by the play scene, not kept
    if (std::holds_alternative<CreatureAdd>(m) || std::holds_alternative<CreatureMoves>(m) ||
        std::holds_alternative<CreatureHurt>(m) || std::holds_alternative<CreatureGone>(m))
        return ApplyCreature(m, why);
    return bad("the host sent a message only players send");
}

bool ClientWorld::ApplyCreature(const Message& m, std::string* why) {
    if (const CreatureAdd* a = std::get_if<CreatureAdd>(&m)) {
        // The cap holds for new ids only; a known creature may be sent again even when the map is
        // full.
        if (!creatures.count(a->id) && creatures.size() >= kMaxCreatures)
            return *why = "the host sent more creatures than a world holds", false;
        return creatures[a->id] = *a, true;
    }
    if (const CreatureMoves* ms = std::get_if<CreatureMoves>(&m)) {
        for (const CreatureMove& c : ms->moves)
            if (auto it = creatures.find(c.id); it != creatures.end()) it->second.pos = c.pos(), it->second.yaw = c.yawDegrees();
        return true;
    }
    if (const CreatureHurt* h = std::get_if<CreatureHurt>(&m)) {
        if (auto it = creatures.find(h->id); it != creatures.end()) it->second.health = h->health;
        return true;
    }
    // Apply passes on four kinds of message, so this is the last one left. Erasing an unknown id
    // does nothing.
    if (const CreatureGone* g = std::get_if<CreatureGone>(&m)) creatures.erase(g->id);
    return true;
}

bool ClientWorld::ApplyCell(const Cell& c, std::string* why) {
    if (!grid.contains(c.x, c.y, c.z)) return *why = "the host changed a cell outside the world", false;
    if (!IsBlockKindId(c.id)) return *why = "the host wrote a cell of no block kind", false;
    grid.at(c.x, c.y, c.z) = c.id;
    return true;
}

// The guess is written only into an air cell inside the grid, but the request is returned and
// numbered either way. A later Cell message for the same place overwrites the guess through
// ApplyCell.
Place ClientWorld::PredictPlace(glm::ivec3 cell, uint8_t block) {
    if (grid.contains(cell.x, cell.y, cell.z) && grid.at(cell.x, cell.y, cell.z) == BlockAir::kId)
        grid.at(cell.x, cell.y, cell.z) = block;
    return Place{++seq_, cell.x, cell.y, cell.z, block};
}

} // namespace net
