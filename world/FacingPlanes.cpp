/*
 * Splits each facing run where its triangles move to another plane, reading the plane from the
 * first corner of a triangle along the run's axis. The pieces gather in a per-thread scratch list
 * and replace the mesh's runs only once every run has been walked, so each early return leaves the
 * mesh untouched. Triangles are never reordered, only counted into shorter runs.
 */
#include "world/FacingPlanes.h"

#include <array>
#include <vector>

#include "platform/render/Mesh.h"

namespace {
std::vector<pf::Mesh::FacingRun>& CutScratch() {
    thread_local std::vector<pf::Mesh::FacingRun> cut;
    return cut;
}
} // namespace

void CutFacingRunsByPlane(pf::Mesh& drawn) {
    using Run = pf::Mesh::FacingRun;
    const std::vector<Run>& runs = drawn.facingRuns();
    const size_t count = drawn.triangles().size() / 3;
    if (runs.empty() || drawn.submeshes().size() != count) return;
    const int32_t* triangles = drawn.triangles().data();
    const uint8_t* submeshes = drawn.submeshes().data();
    const glm::vec3* vertices = drawn.vertices().data();
    const size_t vertexCount = drawn.vertices().size();
    // A run takes its submesh's triangles in list order: one cursor a submesh.
    std::array<size_t, pf::Mesh::kMaxSubmeshes> next{};
    std::vector<Run>& cut = CutScratch();
    cut.clear();
    for (const Run& run : runs) {
        if (run.submesh >= pf::Mesh::kMaxSubmeshes) return;
        size_t at = next[run.submesh];
        Run piece{run.submesh, run.axis, run.negative, 0, 0.0f};
        for (int k = 0; k < run.triangles; ++k, ++at) {
            while (at < count && submeshes[at] != run.submesh) ++at;
            if (at == count) return;  // fewer triangles than the runs claim
            const size_t corner = size_t(triangles[at * 3]);
            if (corner >= vertexCount) return;
            const float plane = vertices[corner][run.axis];
            // Exact comparison; planes 3, 3, 5, 5 give two pieces of two triangles, bounds 3 and
            // 5. The count test keeps a fresh piece's placeholder bound from being pushed.
            if (piece.triangles > 0 && piece.bound != plane) {
                cut.push_back(piece);
                piece.triangles = 0;
            }
            piece.bound = plane;
            ++piece.triangles;
            // The second triangle of a quad starts at the same corner: no need to look again.
            if (k + 1 < run.triangles && at + 1 < count && submeshes[at + 1] == run.submesh &&
                triangles[at * 3 + 3] == triangles[at * 3]) {
                ++k, ++at;
                ++piece.triangles;
            }
        }
        if (piece.triangles > 0) cut.push_back(piece);
        // A later run of this submesh resumes here, even when runs of other submeshes come
        // between.
        next[run.submesh] = at;
    }
    std::vector<Run>& out = drawn.EditFacingRuns();
    out.assign(cut.begin(), cut.end());
}
