#pragma once
// Triangle mesh: CPU lists plus their lazily made GPU copy. Building and editing a
// mesh never touches GL, so world code and tests can use meshes without a
// window; the Renderer uploads dirty meshes right before it draws them.
//
// Winding: seen from outside, (v1 - v0) x (v2 - v0) points out of the surface.
// Such triangles are the visible side under the Renderer's culling.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"

namespace pf {

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Copies the CPU lists; the GPU copy is made again on the next draw.
    void CopyFrom(const Mesh& other);

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<int32_t>& triangles() const { return triangles_; }
    // Optional extras: a shade per vertex (255 unshaded, 0 black; multiplies the
    // light) and a submesh per triangle (drawn with the renderer's material of
    // that slot). Empty lists mean "unshaded" and "all in submesh 0".
    const std::vector<uint8_t>& shade() const { return shade_; }
    const std::vector<uint8_t>& submeshes() const { return submeshes_; }
    // Optional atlas tiling: with a tile origin per vertex, the uv list counts in
    // tiles, and each pixel samples origin + fract(uv) * tileUnit(), so one face
    // may span many cells and still repeat its tile in every one of them.
    const std::vector<glm::vec2>& tiles() const { return tiles_; }
    float tileUnit() const { return tileUnit_; }
    bool tiled() const { return listsDropped_ ? droppedTiled_ : !tiles_.empty() && tiles_.size() == vertices_.size(); }
    void SetTileUnit(float unit) { tileUnit_ = unit; }
    int vertexCount() const { return listsDropped_ ? droppedVertices_ : int(vertices_.size()); }

    // A mesh only the GPU draws (one built to be drawn in place of another that the
    // rest of the game reads) need not keep its lists once they are on the GPU: with
    // this set, a successful upload frees them, keeping the counts, bounds and runs
    // the renderer asks for. The next rebuild fills the lists again (whole: a mesh
    // that dropped its lists is rebuilt through EditLists or the setters, never
    // patched), and is uploaded again. Such a mesh cannot follow its owner to a new
    // GL context until it is rebuilt; the game draws in one context all its life.
    void SetDropListsOnUpload(bool drop) { dropOnUpload_ = drop; }
    bool listsDropped() const { return listsDropped_; }
    // Whether the mesh has a submesh list (kept across a drop of the lists).
    bool hasSubmeshList() const { return listsDropped_ ? droppedSubmeshList_ : !submeshes_.empty(); }
    // How many submeshes the triangles use (1 without a submesh list).
    int submeshCount() const;

    // Empties the lists but keeps their capacity for the next rebuild.
    void Clear();
    // Each setter reuses the list's storage when it is big enough. SetVertices
    // also refreshes the bounds, so culling never sees stale ones.
    void SetVertices(std::span<const glm::vec3> v);
    void SetUV(std::span<const glm::vec2> uv);
    void SetNormals(std::span<const glm::vec3> n);
    // Three indices a triangle; indices outside the vertex list make the mesh
    // undrawable (checked at upload) rather than crash the driver.
    void SetTriangles(std::span<const int32_t> t);
    void SetShade(std::span<const uint8_t> shade);
    // One entry per triangle; values past kMaxSubmeshes - 1 count as the last one.
    void SetSubmeshes(std::span<const uint8_t> submeshOfTriangle);
    static constexpr int kMaxSubmeshes = 4;

    // Optional: the triangles of each submesh come in runs that all face one axis
    // direction and lie on planes no nearer than `bound` along it (the lowest
    // plane of a run facing +axis, the highest of one facing -axis). From an eye
    // behind that plane every triangle of the run faces away, so it need not be
    // drawn at all: culling would throw it away only after transforming it.
    // Runs are listed in the order their triangles come within their submesh.
    struct FacingRun {
        uint8_t submesh;
        uint8_t axis;      // 0 x, 1 y, 2 z
        bool negative;     // faces -axis
        int triangles;
        float bound;
    };
    const std::vector<FacingRun>& facingRuns() const { return facing_; }
    std::vector<FacingRun>& EditFacingRuns() {
        dirty_ = true;
        return facing_;
    }
    // Whether run `run` may show a front face to an eye at `eye` (the mesh's own space).
    static bool RunSeenFrom(const FacingRun& run, const glm::vec3& eye) {
        return run.negative ? eye[run.axis] < run.bound : eye[run.axis] > run.bound;
    }

    // Per-vertex normals from the area-weighted normals of the triangles that use
    // each vertex. A vertex used by no triangle gets +y.
    // Direct access to the four lists for a builder that fills them in place (sizes
    // and contents are the caller's to keep consistent); marks the mesh changed.
    // Growing a list keeps its storage, so a rebuild allocates nothing once warm.
    struct Lists {
        std::vector<glm::vec3>& vertices;
        std::vector<glm::vec2>& uv;
        std::vector<glm::vec3>& normals;
        std::vector<int32_t>& triangles;
        std::vector<uint8_t>& shade;
        std::vector<uint8_t>& submeshes;
        std::vector<glm::vec2>& tiles;
    };
    Lists EditLists() {
        dirty_ = true;
        ++edits_;
        listsDropped_ = false;
        return {vertices_, uv_, normals_, triangles_, shade_, submeshes_, tiles_};
    }
    // For a builder that knows the box already.
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    bool dirty() const { return dirty_; }
    // Counts the times the mesh was rebuilt or its faces set (EditLists, Clear, the
    // vertex and triangle setters, CopyFrom): an owner that derives something from
    // what the mesh shows can tell when to derive it again.
    uint64_t editCount() const { return edits_; }
    // 16-bit indices keep the index buffer half the size for every mesh that can.
    bool uses16BitIndices() const { return vertices_.size() <= 65535; }

    // GPU side, for the Renderer. Needs a current GL context. Returns false when
    // the mesh has nothing valid to draw.
    bool Upload();
    // Draws submesh `submesh` (all triangles for -1). False when nothing valid
    // was drawn.
    bool Draw(int submesh = -1);
    // Draws submesh `submesh` less the facing runs that face away from `eye` (in
    // the mesh's space; all of it without runs). Returns the triangles drawn.
    int DrawSeenFrom(int submesh, const glm::vec3& eye);
    // Triangles of one submesh (all for -1), as the last upload laid them out.
    int TriangleCount(int submesh = -1) const;

private:
    void ReleaseGpu();
    void DropLists();

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec3> normals_;
    std::vector<int32_t> triangles_;
    std::vector<uint8_t> shade_;
    std::vector<uint8_t> submeshes_;
    std::vector<glm::vec2> tiles_;
    float tileUnit_ = 1.0f;
    std::vector<FacingRun> facing_;
    Bounds bounds_;
    bool dirty_ = true;
    uint64_t edits_ = 0;
    bool dropOnUpload_ = false;
    bool listsDropped_ = false;
    bool droppedTiled_ = false;
    bool droppedSubmeshList_ = false;
    int droppedVertices_ = 0;

    struct Gpu {
        unsigned epoch = 0;  // GlContext epoch the handles belong to
        unsigned vao = 0;
        unsigned buffers[6] = {0, 0, 0, 0, 0, 0};  // positions, normals, uv, shade, indices, tiles
        int indexCount = 0;
        // Index ranges of the submeshes, laid out one after another.
        int submeshStart[kMaxSubmeshes + 1] = {0, 0, 0, 0, 0};
        unsigned indexType = 0;
        bool drawable = false;
        // Where each facing run starts in the index buffer (in indices); empty
        // when the runs did not fit the submeshes at upload.
        std::vector<int> runStart;
    } gpu_;
};

} // namespace pf
