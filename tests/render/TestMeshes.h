#pragma once
// Meshes built the way the world's mesher builds them: every face has its own
// four corners, wound so (c1 - c0) x (c2 - c0) points out, triangles (0,1,2),
// (0,2,3).
#include <vector>

#include "platform/render/Mesh.h"

namespace pf::test {

inline const glm::vec3 kFaceNormals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// A square of side 2 * half through `centre`, facing `out`, uv 0..1 with v = 0
// along the edge towards -up of the face.
inline void AddFace(std::vector<glm::vec3>& v, std::vector<glm::vec2>& uv, std::vector<int32_t>& t,
                    glm::vec3 centre, glm::vec3 out, float half) {
    // In-plane axes with cross(a, b) == out, which yields the outward winding.
    const glm::vec3 a = glm::abs(out.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 b = glm::cross(out, a);
    const auto base = int32_t(v.size());
    v.push_back(centre + (-a - b) * half);
    v.push_back(centre + (a - b) * half);
    v.push_back(centre + (a + b) * half);
    v.push_back(centre + (-a + b) * half);
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    for (int32_t i : {0, 1, 2, 0, 2, 3}) t.push_back(base + i);
}

inline Mesh MeshOf(const std::vector<glm::vec3>& v, const std::vector<glm::vec2>& uv,
                   const std::vector<int32_t>& t) {
    Mesh m;
    m.SetVertices(v);
    m.SetUV(uv);
    m.SetTriangles(t);
    m.RecalculateNormals();
    return m;
}

// Unit cube centred on `centre`.
inline Mesh MakeCube(glm::vec3 centre = glm::vec3(0.0f)) {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> t;
    for (glm::vec3 n : kFaceNormals) AddFace(v, uv, t, centre + n * 0.5f, n, 0.5f);
    return MeshOf(v, uv, t);
}

// A single square facing `out` (default: towards a camera south of it).
inline Mesh MakeQuad(float half = 1.0f, glm::vec3 out = glm::vec3(0, 0, -1)) {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> t;
    AddFace(v, uv, t, glm::vec3(0.0f), out, half);
    return MeshOf(v, uv, t);
}

} // namespace pf::test
