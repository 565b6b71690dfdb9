#include "world/FacingPlanes.h"

#include <array>
#include <vector>

#include "platform/render/Mesh.h"

void CutFacingRunsByPlane(pf::Mesh& drawn) {
    using Run = pf::Mesh::FacingRun;
    const std::vector<Run>& runs = drawn.facingRuns();
    const std::vector<int32_t>& triangles = drawn.triangles();
    const std::vector<uint8_t>& submeshes = drawn.submeshes();
    const std::vector<glm::vec3>& vertices = drawn.vertices();
    const size_t count = triangles.size() / 3;
    if (runs.empty() || submeshes.size() != count) return;
    // A run takes its submesh's triangles in list order: one cursor a submesh.
    std::array<size_t, pf::Mesh::kMaxSubmeshes> next{};
    thread_local std::vector<Run> cut;
    cut.clear();
    for (const Run& run : runs) {
        if (run.submesh >= pf::Mesh::kMaxSubmeshes) return;
        size_t& at = next[run.submesh];
        for (int k = 0; k < run.triangles; ++k, ++at) {
            while (at < count && submeshes[at] != run.submesh) ++at;
            if (at == count) return;  // fewer triangles than the runs claim
            const size_t corner = size_t(triangles[at * 3]);
            if (corner >= vertices.size()) return;
            const float plane = vertices[corner][run.axis];
            if (k == 0 || cut.back().bound != plane) {
                cut.push_back(Run{run.submesh, run.axis, run.negative, 0, plane});
            }
            ++cut.back().triangles;
        }
    }
    std::vector<Run>& out = drawn.EditFacingRuns();
    out.assign(cut.begin(), cut.end());
}
