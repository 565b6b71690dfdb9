#include "platform/physics/MeshBvh.h"

#include <algorithm>
#include <array>
#include <bit>

namespace pf {

namespace {

// Bullet packs the part id above bit 21 of a leaf's triangle index.
constexpr int kTriangleBits = 31 - MAX_NUM_PARTS_IN_BITS;
constexpr uint64_t kTriangleMask = (uint64_t(1) << kTriangleBits) - 1;
constexpr int kAxisBits = 10;
constexpr int kRadixBits = 10;
constexpr int kRadixBuckets = 1 << kRadixBits;

// Spreads the low 10 bits of v so two zero bits follow each one.
constexpr uint32_t SpreadBits(uint32_t v) {
    v &= 0x3FF;
    v = (v | (v << 16)) & 0x030000FF;
    v = (v | (v << 8)) & 0x0300F00F;
    v = (v | (v << 4)) & 0x030C30C3;
    v = (v | (v << 2)) & 0x09249249;
    return v;
}

// Table lookup is most of the speed of the whole quantization pass.
constexpr std::array<uint32_t, 1 << kAxisBits> kSpread = [] {
    std::array<uint32_t, 1 << kAxisBits> table{};
    for (uint32_t i = 0; i < table.size(); ++i) table[i] = SpreadBits(i);
    return table;
}();

uint64_t MortonKey(const unsigned short* min, const unsigned short* max, int triangle) {
    // min + max is twice the centre in 17 bits; keep its top 10.
    constexpr int shift = 17 - kAxisBits;
    const uint32_t code = kSpread[(uint32_t(min[0]) + max[0]) >> shift] |
                          kSpread[(uint32_t(min[1]) + max[1]) >> shift] << 1 |
                          kSpread[(uint32_t(min[2]) + max[2]) >> shift] << 2;
    return (uint64_t(code) << kTriangleBits) | uint64_t(triangle);
}

} // namespace

MeshBvh::Scratch& MeshBvh::BuildScratch() {
    thread_local Scratch scratch;
    return scratch;
}

void MeshBvh::Rebuild(const glm::vec3* vertices, const int32_t* indices, int triangleCount, glm::vec3 boundsMin,
                      glm::vec3 boundsMax) {
    setQuantizationValues(btVector3(boundsMin.x, boundsMin.y, boundsMin.z),
                          btVector3(boundsMax.x, boundsMax.y, boundsMax.z));
    QuantizeTriangles(vertices, indices, triangleCount);
    SortByMortonCode(triangleCount);

    // Resizing an btAlignedObjectArray down keeps its capacity.
    m_quantizedContiguousNodes.resize(2 * triangleCount - 1);
    m_nodes = &m_quantizedContiguousNodes[0];
    m_curNodeIndex = 0;
    BuildSubtree(0, triangleCount);

    // One header spanning the whole tree, as Bullet writes for small trees; the
    // stackless traversal we use never reads it, serialization would.
    m_SubtreeHeaders.resize(0);
    btBvhSubtreeInfo& header = m_SubtreeHeaders.expand();
    header.setAabbFromQuantizeNode(m_nodes[0]);
    header.m_rootNodeIndex = 0;
    header.m_subtreeSize = m_curNodeIndex;
    m_subtreeHeaderCount = 1;
    m_leafBoxes = nullptr;
    m_sorted = nullptr;
}

void MeshBvh::QuantizeTriangles(const glm::vec3* vertices, const int32_t* indices, int triangleCount) {
    // Same widening as Bullet: flat triangles still get a box with volume.
    constexpr float kHalfMinExtent = 0.001f;
    // Bullet's quantizeWithClamp, unrolled: clamp into the tree's bounds,
    // scale to 16 bits, round minima down to even and maxima up to odd.
    const glm::vec3 lo(m_bvhAabbMin.x(), m_bvhAabbMin.y(), m_bvhAabbMin.z());
    const glm::vec3 hi(m_bvhAabbMax.x(), m_bvhAabbMax.y(), m_bvhAabbMax.z());
    const glm::vec3 scale(m_bvhQuantization.x(), m_bvhQuantization.y(), m_bvhQuantization.z());
    Scratch& scratch = BuildScratch();
    scratch.leafBoxes.resize(size_t(triangleCount));
    scratch.keys.resize(size_t(triangleCount));
    LeafBox* boxes = scratch.leafBoxes.data();
    uint64_t* keys = scratch.keys.data();
    m_leafBoxes = boxes;
    for (int t = 0; t < triangleCount; ++t) {
        const glm::vec3& a = vertices[indices[3 * t]];
        const glm::vec3& b = vertices[indices[3 * t + 1]];
        const glm::vec3& c = vertices[indices[3 * t + 2]];
        const glm::vec3 qMin = (glm::clamp(glm::min(glm::min(a, b), c) - kHalfMinExtent, lo, hi) - lo) * scale;
        const glm::vec3 qMax = (glm::clamp(glm::max(glm::max(a, b), c) + kHalfMinExtent, lo, hi) - lo) * scale;
        LeafBox& box = boxes[t];
        for (int axis = 0; axis < 3; ++axis) {
            box.min[axis] = (unsigned short)((unsigned short)(qMin[axis]) & 0xfffe);
            box.max[axis] = (unsigned short)((unsigned short)(qMax[axis] + 1.0f) | 1);
        }
        keys[t] = MortonKey(box.min, box.max, t);
    }
}

void MeshBvh::SortByMortonCode(int triangleCount) {
    // LSD radix sort over the 30 code bits; linear time, no allocation once warm.
    Scratch& scratch = BuildScratch();
    scratch.spare.resize(size_t(triangleCount));
    uint64_t* src = scratch.keys.data();
    uint64_t* dst = scratch.spare.data();
    for (int pass = 0; pass < 3 * kAxisBits / kRadixBits; ++pass) {
        const int shift = kTriangleBits + pass * kRadixBits;
        std::array<uint32_t, kRadixBuckets + 1> start{};
        for (int i = 0; i < triangleCount; ++i) ++start[((src[i] >> shift) & (kRadixBuckets - 1)) + 1];
        for (int b = 0; b < kRadixBuckets; ++b) start[b + 1] += start[b];
        for (int i = 0; i < triangleCount; ++i) dst[start[(src[i] >> shift) & (kRadixBuckets - 1)]++] = src[i];
        std::swap(src, dst);
    }
    m_sorted = src;
}

int MeshBvh::SplitIndex(int begin, int end) const {
    const uint64_t first = m_sorted[begin] >> kTriangleBits;
    const uint64_t last = m_sorted[end - 1] >> kTriangleBits;
    // Identical codes: the triangles share a cell, any balanced split will do.
    if (first == last) return begin + (end - begin) / 2;
    const int bit = 63 - std::countl_zero(first ^ last);
    const uint64_t splitCode = last & ~((uint64_t(1) << bit) - 1);
    // First key whose code has that bit set.
    const uint64_t* it = std::lower_bound(m_sorted + begin, m_sorted + end, splitCode << kTriangleBits);
    return int(it - m_sorted);
}

void MeshBvh::BuildSubtree(int begin, int end) {
    // Depth-first layout with escape indices, exactly what Bullet's stackless
    // walkers expect: a node, then its left subtree, then its right subtree.
    const int nodeIndex = m_curNodeIndex++;
    btQuantizedBvhNode& node = m_nodes[nodeIndex];
    if (end - begin == 1) {
        const int triangle = int(m_sorted[begin] & kTriangleMask);
        const LeafBox& box = m_leafBoxes[triangle];
        std::copy_n(box.min, 3, node.m_quantizedAabbMin);
        std::copy_n(box.max, 3, node.m_quantizedAabbMax);
        node.m_escapeIndexOrTriangleIndex = triangle;
        return;
    }
    const int split = SplitIndex(begin, end);
    const int left = m_curNodeIndex;
    BuildSubtree(begin, split);
    const int right = m_curNodeIndex;
    BuildSubtree(split, end);
    for (int axis = 0; axis < 3; ++axis) {
        node.m_quantizedAabbMin[axis] =
            std::min(m_nodes[left].m_quantizedAabbMin[axis], m_nodes[right].m_quantizedAabbMin[axis]);
        node.m_quantizedAabbMax[axis] =
            std::max(m_nodes[left].m_quantizedAabbMax[axis], m_nodes[right].m_quantizedAabbMax[axis]);
    }
    node.m_escapeIndexOrTriangleIndex = -(m_curNodeIndex - nodeIndex);
}

} // namespace pf
