/*
 * Rewrites a model's texture coordinates to one atlas tile, working from a pattern saved at the
 * first call, and has a chunk rebuild a mesh for a block id.
 */
#include "world/SetUV.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "world/Chunk.h"

std::optional<std::vector<glm::vec2>> SetUV::_uvBackup;

void SetUV::SetupUV(float uvXNo, float uvYNo) {
    auto* mf = gameObject()->GetComponent<pf::MeshFilter>();
    if (!mf) return;
    pf::Mesh& mesh = mf->mesh();
    // Copied before the first rewrite, because the tile fractions written below could not serve as
    // a 0-or-1 pattern again.
    if (!_uvBackup) _uvBackup = mesh.uv();
    const float n = _textureUVBunkatu;
    std::vector<glm::vec2> uv(mesh.uv().size(), glm::vec2(0.0f));
    // A pattern longer than this model is cut to the model's own coordinates.
    size_t count = std::min(_uvBackup->size(), uv.size());
    // With n = 16 and tile 3, pattern 0 gives 0.1875 and pattern 1 gives 0.25.
    auto map = [n](float pattern, float tile) {
        if (pattern == 0.0f) return tile / n;
        if (pattern == 1.0f) return (tile + 1.0f) / n;
        return 0.0f;
    };
    for (size_t i = 0; i < count; ++i) {
        const glm::vec2& p = (*_uvBackup)[i];
        uv[i] = {map(p.x, uvXNo), map(p.y, uvYNo)};
    }
    mesh.SetUV(uv);
}

void SetBlockUV::Start() {
    _MeshFilter = gameObject()->GetComponent<pf::MeshFilter>();
    SetBlockUV_(2);
}

void SetBlockUV::SetBlockUV_(uint8_t blockID) {
    if (!_chunk || !_MeshFilter) return;
    _chunk->CreateBox2(_MeshFilter->mesh(), blockID);
}
