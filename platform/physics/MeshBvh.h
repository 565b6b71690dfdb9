#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <glm/glm.hpp>

namespace pf {

// Bullet's quantized triangle tree, filled by our own builder. Bullet's
// btOptimizedBvh::build splits by variance with many passes over unpacked
// nodes and costs ~0.7 us per triangle, too slow to rebuild a terrain chunk
// inside an edit. We sort triangle centres along a Morton curve and split the
// sorted run at its highest differing bit, which produces an equally good
// tree for queries in a fraction of the time. The node layout, quantization
// and traversal stay Bullet's own, so btBvhTriangleMeshShape uses it as is.
// The build's working lists are kept between builds (one set a thread), so a
// rebuild does not allocate once warm.
class MeshBvh : public btOptimizedBvh {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    // `indices` holds three entries per triangle, all valid for `vertices`.
    // `boundsMin/Max` must contain every vertex. Requires at least one triangle.
    void Rebuild(const glm::vec3* vertices, const int32_t* indices, int triangleCount, glm::vec3 boundsMin,
                 glm::vec3 boundsMax);

    int NodeCount() const { return m_curNodeIndex; }

private:
    struct LeafBox {
        unsigned short min[3];
        unsigned short max[3];
    };

    void QuantizeTriangles(const glm::vec3* vertices, const int32_t* indices, int triangleCount);
    void SortByMortonCode(int triangleCount);
    void BuildSubtree(int begin, int end);
    int SplitIndex(int begin, int end) const;

    // The working lists of a build, shared by every tree built on the thread
    // (a world's chunks rebuild one after another): kept in each tree, they would
    // hold 28 bytes a triangle for nothing between builds.
    struct Scratch {
        std::vector<LeafBox> leafBoxes;
        // Morton code in the high bits, triangle index in the low kTriangleBits.
        std::vector<uint64_t> keys;
        std::vector<uint64_t> spare;
    };
    static Scratch& BuildScratch();
    // Into the scratch lists, during a build only.
    const LeafBox* m_leafBoxes = nullptr;
    const uint64_t* m_sorted = nullptr;
    btQuantizedBvhNode* m_nodes = nullptr;
};

} // namespace pf
