/*
 * Creates and destroys the chunk objects of one column, keeping the chunk grid's pointers in step
 * with them. Block ids are not touched, so a column can be unloaded and generated again from the
 * same cells.
 */
#include "platform/engine/Engine.h"
#include "world/Chunk.h"
#include "world/G_World.h"

void G_World::GenColumn(int x, int z) {
    if (!_chunk) return;  // no template: the world stays invisible
    pf::Engine& engine = pf::Engine::Get();
    for (int y = 0; y < _chunks.sizeY; ++y) {
        // Filled slots are skipped, so a repeated call adds only the missing chunks.
        if (!_chunks.contains(x, y, z) || _chunks.at(x, y, z)) continue;
        glm::vec3 at(float(x * _chunkSize) - 0.5f, float(y * _chunkSize) + 0.5f, float(z * _chunkSize) - 0.5f);
        pf::GameObject* copy = engine.Instantiate(*_chunk, at, glm::quat(1, 0, 0, 0));
        Chunk* chunk = copy->GetComponent<Chunk>();
        if (!chunk) {
            engine.Destroy(copy);
            continue;
        }
        _chunks.at(x, y, z) = chunk;
        chunk->_worldGO = gameObject();
        chunk->chunkSize = _chunkSize;
        // Chunk indices become cell coordinates: index 2 at size 16 starts at cell 32.
        chunk->chunkX = x * _chunkSize;
        chunk->chunkY = y * _chunkSize;
        chunk->chunkZ = z * _chunkSize;
    }
}

void G_World::UnloadColumn(int x, int z) {
    pf::Engine& engine = pf::Engine::Get();
    for (int y = 0; y < _chunks.sizeY; ++y) {
        if (!_chunks.contains(x, y, z)) continue;
        Chunk*& slot = _chunks.at(x, y, z);
        if (slot) engine.Destroy(slot->gameObject());
        // Cleared so that ChunkAt reports null and GenColumn can fill the slot again.
        slot = nullptr;
    }
}
