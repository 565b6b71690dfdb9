#pragma once
// Holds the mesh an object shows (and its colliders may take). Copies of an object
// share the mesh until one asks for mesh(), which gives it a copy of its own.
#include <memory>

#include "platform/engine/ComponentT.h"
#include "platform/render/Mesh.h"

namespace pf {

class MeshFilter : public ComponentT<MeshFilter> {
public:
    std::shared_ptr<Mesh> sharedMesh;
    // Drawn in place of sharedMesh when set: a lighter mesh of the same surface
    // (say, with neighbouring faces merged). Colliders and tools keep reading
    // sharedMesh. A copy of the object starts without one. It is the GPU's alone:
    // the renderer lets it drop its lists once uploaded (Mesh::SetDropListsOnUpload).
    std::shared_ptr<Mesh> drawMesh;

    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : ComponentT<MeshFilter>(other), sharedMesh(other.sharedMesh) {}

    // The object's own mesh: copied from the shared one the first time.
    Mesh& mesh();
    void SetMesh(std::shared_ptr<Mesh> m) {
        sharedMesh = std::move(m);
        owned_ = true;
    }

private:
    bool owned_ = false;
};

} // namespace pf
