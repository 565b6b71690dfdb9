/*
 * Builds a box face by face from a corner table, giving each face its own four vertices and two
 * triangles, then has the mesh derive normals and bounds from the finished geometry.
 */
#include "platform/render/BoxMesh.h"

#include <vector>

namespace pf {

std::shared_ptr<Mesh> MakeBoxMesh(glm::vec3 lo, glm::vec3 hi, BoxMeshFaces options) {
    // Corners of each face so that (c1 - c0) x (c2 - c0) points out of the box.
    const glm::vec3 faces[6][4] = {
        {{lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}},  // +y, top
        {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}},  // -y
        {{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}},  // +x
        {{lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}},  // -x
        {{hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}},  // +z
        {{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}},  // -z
    };
    const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> t;
    std::vector<int32_t> tri;
    for (int f = 0; f < 6; ++f) {
        // Face 0 is +y; leaving it out gives 20 vertices and 30 indices instead of 24 and 36.
        if (options.skipTop && f == 0) continue;
        const int32_t b = int32_t(v.size());
        for (int i = 0; i < 4; ++i) {
            v.push_back(faces[f][i]);
            t.push_back(options.mirrorU ? glm::vec2(1.0f - uv[i].x, uv[i].y) : uv[i]);
        }
        // Swapping the last two corners of each triangle reverses its winding. With b = 4, outward
        // gives 4,5,6 and 4,6,7; inward gives 4,6,5 and 4,7,6.
        if (options.inward) tri.insert(tri.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
        else tri.insert(tri.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    auto m = std::make_shared<Mesh>();
    m->SetVertices(v);
    m->SetUV(t);
    m->SetTriangles(tri);
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

} // namespace pf
