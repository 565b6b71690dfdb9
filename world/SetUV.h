#pragma once
// Shows one tile of the 16 x 16 block atlas on a model whose texture coordinates
// span whole tiles (0 or 1): every dropped item uses it to show its icon. The first
// model ever set up lends its coordinates as the pattern for every later one.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ComponentT.h"

class SetUV : public pf::ComponentT<SetUV> {
public:
    void SetupUV(glm::vec2 vUvXYNo) { SetupUV(vUvXYNo.x, vUvXYNo.y); }
    void SetupUV(float uvXNo, float uvYNo);

    // Shared by every SetUV; empty until the first call.
    static std::optional<std::vector<glm::vec2>> _uvBackup;

private:
    float _textureUVBunkatu = 16.0f;
};

// Turns its object's mesh into one full block cube of a kind, built by a chunk's
// cube builder.
class Chunk;
namespace pf {
class MeshFilter;
class Mesh;
} // namespace pf

class SetBlockUV : public pf::ComponentT<SetBlockUV> {
public:
    Chunk* _chunk = nullptr;
    pf::MeshFilter* _MeshFilter = nullptr;
    pf::Mesh* _mesh = nullptr;  // kept for designers; nothing reads it

    void Start() override;
    void SetBlockUV_(uint8_t blockID);
};
