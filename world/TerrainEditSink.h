#pragma once
// Hears of the player's own edits of the terrain as they happen, so a shared world
// can pass them on to its host. Only network play sets one; the edits still show at
// once, the host's answer has the last word.
#include <cstdint>

#include <glm/vec3.hpp>

class TerrainEditSink {
public:
    virtual ~TerrainEditSink() = default;
    // Whether an edit made now would reach the host. While it would not (the host
    // silent or the connection lost), the claws and the stone leave the cells alone:
    // an edit shown but never heard of would be undone when the world is put right,
    // and the player would lose it without being told.
    virtual bool TakesEdits() const = 0;
    // One claw strike the player aimed at a cell (the first of a row only selects it).
    virtual void OnStrike(glm::ivec3 cell) = 0;
    // A block the player put into an air cell.
    virtual void OnPlace(glm::ivec3 cell, uint8_t block) = 0;
};
