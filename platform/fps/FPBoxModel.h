#pragma once
// Models made of boxes: first-person weapons, turrets, projectiles, effect bits.
// Each box is a child object with its own mesh and material, so an animation can
// move parts and an effect can fade one part alone.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace pf {

class GameObject;

struct FPBoxModel {
    // An axis-aligned box of `size` around `center`, four vertices a face, faces
    // looking outward, uv 0..1 on each face.
    static std::shared_ptr<Mesh> BoxMesh(const glm::vec3& center, const glm::vec3& size);
    // The unit cube around the origin, shared by everyone who asks.
    static const std::shared_ptr<Mesh>& UnitCube();
    // A child of `parent` named `name`, placed at `center` (parent space) and scaled to
    // `size`, drawing the unit cube with `material`.
    static GameObject* AddBox(GameObject& parent, std::string name, const glm::vec3& center, const glm::vec3& size,
                              std::shared_ptr<Material> material);
    static std::shared_ptr<Material> Colored(const glm::vec4& color, Shading shading = Shading::Lit);
};

} // namespace pf
