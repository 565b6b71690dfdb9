/*
 * Returns a mesh this filter may edit, creating an empty one or copying the shared one when not
 * owned.
 */
#include "platform/render/MeshFilter.h"

namespace pf {

Mesh& MeshFilter::mesh() {
    if (!sharedMesh) {
        sharedMesh = std::make_shared<Mesh>();
        owned_ = true;
    }
    if (!owned_) {
        auto own = std::make_shared<Mesh>();
        own->CopyFrom(*sharedMesh);
        sharedMesh = std::move(own);
        owned_ = true;
    }
    return *sharedMesh;
}

} // namespace pf
