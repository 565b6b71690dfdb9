#pragma once
// Triangle soup builders for physics tests: floors and axis-aligned blocks,
// the same kind of geometry the terrain mesher produces.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace pf::test {

struct TestMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> indices;

    // Quad a-b-c-d as two triangles.
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const int32_t base = int32_t(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // Square floor of `cells` x `cells` unit quads from (x0, y, z0).
    void AddFloor(float x0, float z0, int cells, float y) {
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x) {
                const float fx = x0 + float(x), fz = z0 + float(z);
                AddQuad({fx, y, fz}, {fx, y, fz + 1}, {fx + 1, y, fz + 1}, {fx + 1, y, fz});
            }
    }

    // Closed box with corners lo and hi (all six faces).
    void AddBox(glm::vec3 lo, glm::vec3 hi) {
        AddQuad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}); // top
        AddQuad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}); // bottom
        AddQuad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}); // -x
        AddQuad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}); // +x
        AddQuad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}); // -z
        AddQuad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}); // +z
    }
};

inline TestMesh Floor(float x0, float z0, int cells, float y = 0.0f) {
    TestMesh mesh;
    mesh.AddFloor(x0, z0, cells, y);
    return mesh;
}

} // namespace pf::test
