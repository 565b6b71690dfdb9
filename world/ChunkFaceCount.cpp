/*
 * Counts the faces every chunk of a world shows by moving one temporary chunk over the grid and
 * meshing it at each place. An engine step starts that chunk before the loop, and another follows
 * its destruction.
 */
#include "world/ChunkFaceCount.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "world/Chunk.h"
#include "world/G_World.h"

std::vector<int32_t> ChunkFaceCount::Count(pf::Engine& engine, G_World& w) {
    const int sx = w._chunks.sizeX, sy = w._chunks.sizeY, sz = w._chunks.sizeZ, cs = w._chunkSize;
    std::vector<int32_t> faces(size_t(sx) * size_t(sy) * size_t(sz), 0);
    if (faces.empty()) return faces;
    pf::GameObject* templ = engine.CreateTemplate("FaceCountChunk");
    templ->AddComponent<pf::MeshFilter>();
    templ->AddComponent<Chunk>([cs](Chunk& c) {
        c.chunkSize = cs;
        c.buildDrawMesh = false;  // only the faces are counted
    });
    pf::GameObject* one = engine.Instantiate(*templ, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    Chunk* chunk = one->GetComponent<Chunk>();
    engine.Step(0.0f);  // started: it has the world and a mesh
    for (int x = 0; x < sx; ++x)
        for (int y = 0; y < sy; ++y)
            for (int z = 0; z < sz; ++z) {
                // Chunk positions are in cells, not chunks: index 3 with 16 cells a side becomes
                // 48.
                chunk->chunkX = x * cs;
                chunk->chunkY = y * cs;
                chunk->chunkZ = z * cs;
                chunk->GenerateMesh();
                // Each face has four vertices of its own, so 24 vertices count as 6 faces. A chunk
                // without a mesh counts as 0.
                faces[(size_t(x) * size_t(sy) + size_t(y)) * size_t(sz) + size_t(z)] =
                    chunk->mesh ? int32_t(chunk->mesh->vertexCount() / 4) : 0;
            }
    engine.Destroy(one);
    engine.Step(0.0f);
    return faces;
}
