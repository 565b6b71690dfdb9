/*
 * Turns a mesh's CPU lists into a vertex array with six buffers, and draws from those. Edits
 * change only the lists and set dirty_; both draw methods call Upload first, which does the GL
 * work when something changed and otherwise just reports whether the last upload was drawable.
 * Upload sorts the indices by submesh and places the facing runs among them, and Draw,
 * DrawSeenFrom and TriangleCount read the layout it leaves in gpu_. The handles are valid in one
 * GL context only, so gpu_ keeps that context's epoch and checks it before using or deleting them.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <epoxy/gl.h>

#include "platform/render/GlContext.h"

namespace pf {

namespace {

// Attribute slots shared with the shaders' layout(location = ...).
constexpr GLuint kPositionSlot = 0;
constexpr GLuint kNormalSlot = 1;
constexpr GLuint kUvSlot = 2;
constexpr GLuint kShadeSlot = 3;
constexpr GLuint kTileSlot = 4;
// Must match the length of Gpu::buffers, because glGenBuffers and glDeleteBuffers are given that
// array with this count.
constexpr int kBufferCount = 6;

template <typename T>
void Assign(std::vector<T>& list, std::span<const T> values) {
    list.assign(values.begin(), values.end());
}

template <typename T>
void UploadAttribute(GLuint buffer, GLuint slot, int components, const std::vector<T>& data,
                     size_t expected) {
    // A list must hold exactly one entry per vertex. One left at the old length after SetVertices
    // changed the count would make GL read past its buffer, so its slot is switched off instead.
    if (data.size() != expected || expected == 0) {
        // A missing list reads the slot's constant value, set by the Renderer.
        glDisableVertexAttribArray(slot);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(slot);
    // The vertex array records whichever buffer is bound to GL_ARRAY_BUFFER at this call, so the
    // bind above has to come first.
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, sizeof(T), nullptr);
}

void UploadShade(GLuint buffer, const std::vector<uint8_t>& shade, size_t expected) {
    if (shade.size() != expected || expected == 0) {
        glDisableVertexAttribArray(kShadeSlot);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(shade.size()), shade.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kShadeSlot);
    // GL_TRUE normalizes the bytes, so the shader reads a float from 0 to 1: 255 arrives as 1.0
    // and 51 as 0.2.
    glVertexAttribPointer(kShadeSlot, 1, GL_UNSIGNED_BYTE, GL_TRUE, 1, nullptr);
}

int SubmeshOf(const std::vector<uint8_t>& submeshes, size_t triangle) {
    // A list that is empty or too short puts the triangles it does not reach in submesh 0.
    if (triangle >= submeshes.size()) return 0;
    return std::min(int(submeshes[triangle]), Mesh::kMaxSubmeshes - 1);
}

// Writes the indices submesh by submesh, each keeping the triangles' own order,
// and fills `start` with where each submesh begins.
template <typename Index>
bool WriteIndices(const std::vector<int32_t>& triangles, const std::vector<uint8_t>& submeshes, size_t count,
                  int32_t vertexCount, int* start) {
    int sizes[Mesh::kMaxSubmeshes] = {};
    // A counting sort in two passes. If three triangles have submeshes 0, 1, 0, the sizes are {6,
    // 3, 0, 0} and start becomes {0, 6, 9, 9, 9}; the triangles are then written at 0, 6 and 3.
    for (size_t t = 0; t < count / 3; ++t) sizes[SubmeshOf(submeshes, t)] += 3;
    int next[Mesh::kMaxSubmeshes];
    start[0] = 0;
    for (int s = 0; s < Mesh::kMaxSubmeshes; ++s) {
        next[s] = start[s];
        start[s + 1] = start[s] + sizes[s];
    }
    // Write-only and invalidating: the old contents are never read back.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(count * sizeof(Index)), nullptr, GL_STATIC_DRAW);
    auto* out = static_cast<Index*>(glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0,
                                                     GLsizeiptr(count * sizeof(Index)),
                                                     GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    // The mapping can fail, for example for want of memory. The caller then marks the mesh
    // undrawable.
    if (!out) return false;
    bool valid = true;
    for (size_t t = 0; t < count / 3; ++t) {
        Index* o = out + next[SubmeshOf(submeshes, t)];
        next[SubmeshOf(submeshes, t)] += 3;
        for (size_t k = 0; k < 3; ++k) {
            const int32_t index = triangles[t * 3 + k];
            if (index < 0 || index >= vertexCount) {
                valid = false;
                // A bad index does not end the loop: 0 goes in its place so that the whole buffer
                // is written, and the false result keeps it from being drawn.
                o[k] = 0;
            } else {
                o[k] = Index(index);
            }
        }
    }
    // The unmap stands first so that it runs even when an index was bad; a buffer left mapped
    // could not be drawn from. GL_FALSE from it means the contents were lost while mapped.
    return glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER) == GL_TRUE && valid;
}

} // namespace

Mesh::~Mesh() { ReleaseGpu(); }

// The GPU copy moves along with the lists, so a clean mesh stays clean and needs no new upload.
// gpu_ is exchanged rather than copied because two meshes with the same handles would both delete
// them. The source ends up dirty, without handles, and ready to be filled again.
Mesh::Mesh(Mesh&& other) noexcept
    : vertices_(std::move(other.vertices_)),
      uv_(std::move(other.uv_)),
      normals_(std::move(other.normals_)),
      triangles_(std::move(other.triangles_)),
      shade_(std::move(other.shade_)),
      submeshes_(std::move(other.submeshes_)),
      tiles_(std::move(other.tiles_)),
      tileUnit_(other.tileUnit_),
      facing_(std::move(other.facing_)),
      bounds_(other.bounds_),
      dirty_(other.dirty_),
      edits_(other.edits_),
      dropOnUpload_(other.dropOnUpload_),
      listsDropped_(other.listsDropped_),
      droppedTiled_(other.droppedTiled_),
      droppedSubmeshList_(other.droppedSubmeshList_),
      droppedVertices_(other.droppedVertices_),
      gpu_(std::exchange(other.gpu_, Gpu{})) {
    other.dirty_ = true;
    other.listsDropped_ = false;
    ++other.edits_;
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this == &other) return *this;
    // This mesh's own handles must go before gpu_ is overwritten below, or nothing would be left
    // to delete them by.
    ReleaseGpu();
    vertices_ = std::move(other.vertices_);
    uv_ = std::move(other.uv_);
    normals_ = std::move(other.normals_);
    triangles_ = std::move(other.triangles_);
    shade_ = std::move(other.shade_);
    submeshes_ = std::move(other.submeshes_);
    tiles_ = std::move(other.tiles_);
    tileUnit_ = other.tileUnit_;
    facing_ = std::move(other.facing_);
    bounds_ = other.bounds_;
    dirty_ = other.dirty_;
    dropOnUpload_ = other.dropOnUpload_;
    listsDropped_ = other.listsDropped_;
    droppedTiled_ = other.droppedTiled_;
    droppedSubmeshList_ = other.droppedSubmeshList_;
    droppedVertices_ = other.droppedVertices_;
    gpu_ = std::exchange(other.gpu_, Gpu{});
    // The count goes up instead of being taken from the other mesh, whose count might happen to
    // equal the one an owner of this mesh remembers.
    ++edits_;
    other.dirty_ = true;
    other.listsDropped_ = false;
    ++other.edits_;
    return *this;
}

void Mesh::CopyFrom(const Mesh& other) {
    // Assigning a vector from its own range is undefined, so copying a mesh onto itself has to
    // stop here.
    if (this == &other) return;
    ++edits_;
    listsDropped_ = false;
    Assign<glm::vec3>(vertices_, other.vertices_);
    Assign<glm::vec2>(uv_, other.uv_);
    Assign<glm::vec3>(normals_, other.normals_);
    Assign<int32_t>(triangles_, other.triangles_);
    Assign<uint8_t>(shade_, other.shade_);
    Assign<uint8_t>(submeshes_, other.submeshes_);
    Assign<glm::vec2>(tiles_, other.tiles_);
    tileUnit_ = other.tileUnit_;
    facing_ = other.facing_;
    bounds_ = other.bounds_;
    // gpu_ is left alone: the next Upload refills the buffers this mesh already has. dropOnUpload_
    // also stays as it was set here.
    dirty_ = true;
}

void Mesh::Clear() {
    listsDropped_ = false;
    ++edits_;
    vertices_.clear();
    uv_.clear();
    normals_.clear();
    triangles_.clear();
    shade_.clear();
    submeshes_.clear();
    tiles_.clear();
    facing_.clear();
    bounds_ = Bounds{};
    // The old triangles stay in the buffers until the next Upload, which finds no vertices and
    // marks the mesh undrawable.
    dirty_ = true;
}

void Mesh::SetVertices(std::span<const glm::vec3> v) {
    // With the flag cleared, vertexCount and tiled read the lists again. After a drop the other
    // lists are still empty, so the caller has to set every list it needs, not just this one.
    listsDropped_ = false;
    ++edits_;
    Assign(vertices_, v);
    RecalculateBounds();
    dirty_ = true;
}

void Mesh::SetUV(std::span<const glm::vec2> uv) {
    // edits_ stays put here and in the normal, shade and submesh setters; those changes need an
    // upload but do not count as an edit of the shape.
    listsDropped_ = false;
    Assign(uv_, uv);
    dirty_ = true;
}

void Mesh::SetNormals(std::span<const glm::vec3> n) {
    listsDropped_ = false;
    Assign(normals_, n);
    dirty_ = true;
}

void Mesh::SetTriangles(std::span<const int32_t> t) {
    listsDropped_ = false;
    ++edits_;
    Assign(triangles_, t);
    dirty_ = true;
}

void Mesh::SetShade(std::span<const uint8_t> shade) {
    listsDropped_ = false;
    Assign(shade_, shade);
    dirty_ = true;
}

void Mesh::SetSubmeshes(std::span<const uint8_t> submeshOfTriangle) {
    listsDropped_ = false;
    Assign(submeshes_, submeshOfTriangle);
    dirty_ = true;
}

int Mesh::submeshCount() const {
    int last = 0;
    // The result is the highest submesh in use plus one, so gaps count: triangles in submeshes 0
    // and 2 give 3. An empty mesh gives 1.
    for (size_t t = 0; t < triangles_.size() / 3; ++t) last = std::max(last, SubmeshOf(submeshes_, t));
    return last + 1;
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), glm::vec3(0.0f));
    const auto count = int32_t(vertices_.size());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Triangles with an index out of range add nothing here, and Upload will refuse to draw
        // the mesh because of them.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // The cross product's length is twice the triangle's area, which is
        // exactly the weight we want.
        const glm::vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (glm::vec3& n : normals_) {
        const float len = glm::length(n);
        // The sum is also zero when a vertex has only zero-area triangles or when their normals
        // cancel out; dividing by that length would give NaN, so such a vertex gets +y too.
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    dirty_ = true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starting from the first vertex, not from zero, keeps the origin out of the box when the mesh
    // lies away from it.
    Bounds b{vertices_[0], vertices_[0]};
    for (const glm::vec3& v : vertices_) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    bounds_ = b;
}

bool Mesh::Upload() {
    const unsigned epoch = GlContext::CurrentEpoch();
    // Epoch 0 means no context is current, so no GL call may be made; dirty_ is kept for a later
    // try.
    if (epoch == 0) return false;
    if (gpu_.epoch != epoch) {
        // Handles from a context that is gone were freed along with it.
        gpu_ = Gpu{};
        dirty_ = true;
        if (listsDropped_) return false;  // nothing left to upload until rebuilt
    }
    // A mesh with dropped lists stops here even when dirty, since uploading its empty lists would
    // wipe the good GPU copy.
    if (!dirty_ || listsDropped_) return gpu_.drawable;
    if (gpu_.vao == 0) {
        gpu_.epoch = epoch;
        glGenVertexArrays(1, &gpu_.vao);
        glGenBuffers(kBufferCount, gpu_.buffers);
    }
    const size_t count = vertices_.size();
    // Rounds down to whole triangles: 8 indices are uploaded as 6.
    const size_t indexCount = triangles_.size() / 3 * 3;
    glBindVertexArray(gpu_.vao);
    UploadAttribute(gpu_.buffers[0], kPositionSlot, 3, vertices_, count);
    UploadAttribute(gpu_.buffers[1], kNormalSlot, 3, normals_, count);
    UploadAttribute(gpu_.buffers[2], kUvSlot, 2, uv_, count);
    UploadShade(gpu_.buffers[3], shade_, count);
    UploadAttribute(gpu_.buffers[5], kTileSlot, 2, tiles_, count);
    // The element buffer binding is part of the vertex array's state, so it must be made while
    // that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_.buffers[4]);
    bool valid = count > 0 && indexCount > 0;
    std::fill(std::begin(gpu_.submeshStart), std::end(gpu_.submeshStart), 0);
    // Up to 65535 vertices the highest index is 65534, which still fits in a uint16_t.
    if (valid && uses16BitIndices()) {
        valid = WriteIndices<uint16_t>(triangles_, submeshes_, indexCount, int32_t(count), gpu_.submeshStart);
        gpu_.indexType = GL_UNSIGNED_SHORT;
    } else if (valid) {
        valid = WriteIndices<uint32_t>(triangles_, submeshes_, indexCount, int32_t(count), gpu_.submeshStart);
        gpu_.indexType = GL_UNSIGNED_INT;
    }
    // Unbound so that a later element buffer bind elsewhere cannot change this mesh's vertex
    // array.
    glBindVertexArray(0);
    gpu_.indexCount = int(indexCount);
    gpu_.drawable = valid;
    // The runs must tile each submesh exactly, or they would draw the wrong triangles.
    gpu_.runStart.clear();
    if (valid && !facing_.empty()) {
        int next[kMaxSubmeshes];
        for (int s = 0; s < kMaxSubmeshes; ++s) next[s] = gpu_.submeshStart[s];
        bool fits = true;
        for (const FacingRun& r : facing_) {
            const int s = std::min(int(r.submesh), kMaxSubmeshes - 1);
            // One entry is pushed per run, so runStart[i] belongs to facing_[i]. With runs of 3
            // and 1 triangles in submesh 0 the starts are 0 and 9, and next[0] ends at 12.
            gpu_.runStart.push_back(next[s]);
            next[s] += r.triangles * 3;
            fits = fits && r.triangles >= 0;
        }
        // Each submesh must be covered to its end, including one that has triangles but no runs. A
        // single mismatch discards all run starts, and DrawSeenFrom then draws whole submeshes.
        for (int s = 0; s < kMaxSubmeshes; ++s) fits = fits && next[s] == gpu_.submeshStart[s + 1];
        if (!fits) gpu_.runStart.clear();
    }
    // Cleared for a failed mesh as well, so a bad one is not uploaded again every frame but waits
    // for the next edit.
    dirty_ = false;
    if (valid && dropOnUpload_) DropLists();
    return valid;
}

void Mesh::DropLists() {
    // The counts are taken before the swaps below empty the lists. facing_ is not dropped, because
    // DrawSeenFrom tests its runs on every call.
    droppedVertices_ = int(vertices_.size());
    droppedTiled_ = !tiles_.empty() && tiles_.size() == vertices_.size();
    droppedSubmeshList_ = !submeshes_.empty();
    listsDropped_ = true;
    // Swapped out, not cleared: clearing would keep the storage.
    std::vector<glm::vec3>().swap(vertices_);
    std::vector<glm::vec2>().swap(uv_);
    std::vector<glm::vec3>().swap(normals_);
    std::vector<int32_t>().swap(triangles_);
    std::vector<uint8_t>().swap(shade_);
    std::vector<uint8_t>().swap(submeshes_);
    std::vector<glm::vec2>().swap(tiles_);
}

bool Mesh::Draw(int submesh) {
    if (!Upload()) return false;
    if (submesh >= kMaxSubmeshes) return false;
    // With submeshStart {0, 6, 9, 9, 9}, submesh 1 starts at index 6 and has 3 indices. As 16-bit
    // indices, that is byte offset 12 for glDrawElements.
    const int first = submesh < 0 ? 0 : gpu_.submeshStart[submesh];
    const int count = submesh < 0 ? gpu_.indexCount : gpu_.submeshStart[submesh + 1] - first;
    if (count <= 0) return false;
    glBindVertexArray(gpu_.vao);
    const size_t indexSize = gpu_.indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    glDrawElements(GL_TRIANGLES, count, gpu_.indexType,
                   reinterpret_cast<const void*>(uintptr_t(first) * indexSize));
    return true;
}

int Mesh::DrawSeenFrom(int submesh, const glm::vec3& eye) {
    if (!Upload()) return 0;
    if (gpu_.runStart.empty() || submesh < 0 || submesh >= kMaxSubmeshes)
        return Draw(submesh) ? TriangleCount(submesh) : 0;
    // Neighbouring runs that are both seen go as one range; a full list of ranges
    // is drawn and started again, so no run is ever left out for want of room.
    constexpr int kRanges = 16;
    GLsizei counts[kRanges];
    const void* offsets[kRanges];
    int ranges = 0, triangles = 0;
    const size_t indexSize = gpu_.indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    bool bound = false;
    auto flush = [&] {
        if (ranges == 0) return;
        if (!bound) glBindVertexArray(gpu_.vao);
        bound = true;
#ifdef __EMSCRIPTEN__
        // WebGL's core has no glMultiDrawElements, so the ranges are drawn one by one.
        for (int i = 0; i < ranges; ++i) glDrawElements(GL_TRIANGLES, counts[i], gpu_.indexType, offsets[i]);
#else
        glMultiDrawElements(GL_TRIANGLES, counts, gpu_.indexType, offsets, ranges);
#endif
        ranges = 0;
    };
    int openEnd = -1;
    for (size_t i = 0; i < facing_.size(); ++i) {
        const FacingRun& r = facing_[i];
        if (std::min(int(r.submesh), kMaxSubmeshes - 1) != submesh || r.triangles == 0 || !RunSeenFrom(r, eye))
            continue;
        const int start = gpu_.runStart[i];
        // A run that starts where the last seen one ended extends that range: 2 triangles at 0
        // followed by 3 at 6 become one range of 15 indices. A skipped run leaves a gap and so
        // forces a new range.
        if (ranges > 0 && start == openEnd) {
            counts[ranges - 1] += r.triangles * 3;
        } else {
            if (ranges == kRanges) flush();
            counts[ranges] = r.triangles * 3;
            offsets[ranges] = reinterpret_cast<const void*>(uintptr_t(start) * indexSize);
            ++ranges;
        }
        openEnd = start + r.triangles * 3;
        triangles += r.triangles;
    }
    // Draws the ranges still waiting; the flush inside the loop only runs when the array is full.
    flush();
    return triangles;
}

int Mesh::TriangleCount(int submesh) const {
    if (submesh < 0) return gpu_.indexCount / 3;
    if (submesh >= kMaxSubmeshes) return 0;
    return (gpu_.submeshStart[submesh + 1] - gpu_.submeshStart[submesh]) / 3;
}

void Mesh::ReleaseGpu() {
    // Handles are deleted only in the context that made them. In another one the same numbers
    // could name someone else's objects.
    if (gpu_.vao != 0 && gpu_.epoch == GlContext::CurrentEpoch()) {
        glDeleteBuffers(kBufferCount, gpu_.buffers);
        glDeleteVertexArrays(1, &gpu_.vao);
    }
    gpu_ = Gpu{};
    dirty_ = true;
}

} // namespace pf
