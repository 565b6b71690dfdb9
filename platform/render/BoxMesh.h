#pragma once
// An axis-aligned box as a mesh: four vertices a face, so each face has its own
// normals and uv 0..1. The box models of the first-person kit and the game's boxes
// (the boundary wall, drops) are all made here.
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace pf {

struct BoxMeshFaces {
    bool inward = false;   // faces look into the box: a room seen from inside
    bool skipTop = false;  // no +y face
    bool mirrorU = false;  // u runs the other way across each face
};

std::shared_ptr<Mesh> MakeBoxMesh(glm::vec3 lo, glm::vec3 hi, BoxMeshFaces faces = {});

} // namespace pf
