/*
 * Keeps one Bullet mesh shape in place while the geometry beneath it is replaced. The constructor
 * links the shape, the mesh interface and the tree once. Rebuild then validates its input, copies
 * it into the member vectors, points the interface at that storage, and refreshes the tree and the
 * bounds, in that order.
 */
#include "platform/physics/TriangleMeshShape.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/physics/MeshBvh.h"

namespace pf {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "Bullet reads vertices as packed float triples");

// btTriangleMeshShape only learns its bounds by scanning every triangle six
// times; we already know them from validating the input.
class BoundedMeshShape : public btBvhTriangleMeshShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    // The final false stops Bullet from building its own tree; TriangleMeshShape hands one over
    // through setOptimizedBvh.
    explicit BoundedMeshShape(btStridingMeshInterface* mesh) : btBvhTriangleMeshShape(mesh, true, false) {}

    void SetLocalBounds(const btVector3& min, const btVector3& max) {
        m_localAabbMin = min;
        m_localAabbMax = max;
    }
};

namespace {

// Largest triangle index a Bullet BVH leaf can hold.
constexpr size_t kMaxTriangles = (size_t(1) << (31 - MAX_NUM_PARTS_IN_BITS)) - 1;

// Looks at every vertex, including those no index refers to, so a single stray NaN rejects the
// mesh.
bool AllFinite(std::span<const glm::vec3> vertices) {
    for (const glm::vec3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
}

// Bounds of the referenced vertices; false if any index is out of range.
bool ReferencedBounds(std::span<const glm::vec3> vertices, std::span<const int32_t> indices, glm::vec3& min,
                      glm::vec3& max) {
    // Inverted infinities let the first referenced vertex set both corners. With no indices they
    // stay inverted, and Rebuild returns before using them.
    min = glm::vec3(INFINITY);
    max = glm::vec3(-INFINITY);
    const uint32_t count = uint32_t(vertices.size());
    for (int32_t index : indices) {
        // The cast turns a negative index into a huge one (-1 becomes 4294967295), so one
        // comparison covers both ends of the range.
        if (uint32_t(index) >= count) return false;
        min = glm::min(min, vertices[index]);
        max = glm::max(max, vertices[index]);
    }
    return true;
}

} // namespace

TriangleMeshShape::TriangleMeshShape()
    : m_meshInterface(std::make_unique<btTriangleIndexVertexArray>()), m_bvh(std::make_unique<MeshBvh>()) {
    btIndexedMesh mesh;
    mesh.m_numTriangles = 0;
    mesh.m_triangleIndexBase = nullptr;
    mesh.m_triangleIndexStride = 3 * sizeof(int32_t);
    mesh.m_numVertices = 0;
    mesh.m_vertexBase = nullptr;
    mesh.m_vertexStride = sizeof(glm::vec3);
    mesh.m_vertexType = PHY_FLOAT;
    // This is the only part ever added; Rebuild and Clear edit it later as element 0.
    m_meshInterface->addIndexedMesh(mesh, PHY_INTEGER);
    // Known bounds keep the shape's constructor from scanning the (empty) mesh.
    m_meshInterface->setPremadeAabb(btVector3(0, 0, 0), btVector3(0, 0, 0));
    m_shape = std::make_unique<BoundedMeshShape>(m_meshInterface.get());
    m_shape->setOptimizedBvh(m_bvh.get());
}

TriangleMeshShape::~TriangleMeshShape() = default;

btCollisionShape* TriangleMeshShape::BulletShape() { return m_shape.get(); }

TriangleMeshShape::BuildResult TriangleMeshShape::Rebuild(std::span<const glm::vec3> vertices,
                                                          std::span<const int32_t> indices) {
    if (indices.size() % 3 != 0 || indices.size() / 3 > kMaxTriangles) return BuildResult::Invalid;
    glm::vec3 min, max;
    // Both checks finish before any member changes, which is what keeps the previous mesh intact
    // on Invalid.
    if (!ReferencedBounds(vertices, indices, min, max) || !AllFinite(vertices)) return BuildResult::Invalid;
    if (indices.empty()) {
        Clear();
        return BuildResult::Empty;
    }

    m_vertices.assign(vertices.begin(), vertices.end());
    m_indices.assign(indices.begin(), indices.end());
    m_triangleCount = int(indices.size() / 3);

    // The vectors may have moved; point Bullet at the current storage.
    btIndexedMesh& mesh = m_meshInterface->getIndexedMeshArray()[0];
    mesh.m_numTriangles = m_triangleCount;
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_indices.data());
    mesh.m_numVertices = int(m_vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(m_vertices.data());

    // Must follow the two assigns above, because the tree is given pointers into the vectors.
    m_bvh->Rebuild(m_vertices.data(), m_indices.data(), m_triangleCount, min, max);
    const btVector3 btMin(min.x, min.y, min.z), btMax(max.x, max.y, max.z);
    // The interface and the shape each hold their own bounds, so both need the new box.
    m_meshInterface->setPremadeAabb(btMin, btMax);
    m_shape->SetLocalBounds(btMin, btMax);
    return BuildResult::Built;
}

// Resets the counts only: the tree and the bounds still describe the last built mesh.
void TriangleMeshShape::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_triangleCount = 0;
    btIndexedMesh& mesh = m_meshInterface->getIndexedMeshArray()[0];
    mesh.m_numTriangles = 0;
    mesh.m_numVertices = 0;
}

} // namespace pf
