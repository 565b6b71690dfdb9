#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace pf {

class MeshBvh;
class BoundedMeshShape;

// A static triangle mesh that can be rebuilt in place, e.g. a terrain chunk
// after an edit. Keeps its own copy of the geometry (Bullet reads it by
// pointer) and reuses every buffer, so rebuilding a chunk of the same size
// allocates nothing. The Bullet shape object stays the same across rebuilds.
class TriangleMeshShape {
public:
    enum class BuildResult { Built, Empty, Invalid };

    TriangleMeshShape();
    ~TriangleMeshShape();
    TriangleMeshShape(const TriangleMeshShape&) = delete;
    TriangleMeshShape& operator=(const TriangleMeshShape&) = delete;

    // Three indices per triangle. Invalid input (index count not a multiple of
    // three, an index out of range, a non-finite vertex) leaves the previous
    // mesh untouched. No triangles gives Empty: the shape must then stay out of
    // the collision world.
    BuildResult Rebuild(std::span<const glm::vec3> vertices, std::span<const int32_t> indices);
    void Clear();

    bool IsEmpty() const { return m_triangleCount == 0; }
    int TriangleCount() const { return m_triangleCount; }
    btCollisionShape* BulletShape();

private:
    std::vector<glm::vec3> m_vertices;
    std::vector<int32_t> m_indices;
    int m_triangleCount = 0;
    std::unique_ptr<btTriangleIndexVertexArray> m_meshInterface;
    std::unique_ptr<MeshBvh> m_bvh;
    // Declared after the tree it points to, so it is destroyed first.
    std::unique_ptr<BoundedMeshShape> m_shape;
};

} // namespace pf
