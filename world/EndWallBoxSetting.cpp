/*
 * Scales a copy of the box's mesh to the world's size and gives it to the filter and any collider,
 * then sets the material's scale to the inverse ratio per axis. Each method does nothing without
 * its component or a live G_World. The scaling starts from the mesh the filter holds now, so a
 * second call would scale the fitted one again.
 */
#include "world/EndWallBoxSetting.h"

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/G_World.h"

void EndWallBoxSetting::SettingWallBoxScale() {
    auto* mf = gameObject()->GetComponentInChildren<pf::MeshFilter>();
    G_World* world = G_World::Ins();
    if (!mf || !mf->sharedMesh || !world) return;
    const pf::Mesh& authored = *mf->sharedMesh;
    std::vector<glm::vec3> verts = authored.vertices();
    std::vector<glm::vec2> uv = authored.uv();
    // _baseOne is 1/128, so in a world 256 wide a vertex at x = 64 moves to 128.
    for (glm::vec3& v : verts) {
        v = {_baseOne * (v.x * float(world->_worldX)), _baseOne * (v.y * float(world->_worldY)),
             _baseOne * (v.z * float(world->_worldZ))};
    }
    auto fitted = std::make_shared<pf::Mesh>();
    fitted->SetUV(uv);
    fitted->SetVertices(verts);
    fitted->SetTriangles(authored.triangles());
    fitted->RecalculateNormals();
    // authored refers to the mesh held until here, so its last read comes before this swap.
    mf->SetMesh(fitted);
    if (auto* col = gameObject()->GetComponent<pf::MeshCollider>()) col->SetMesh(fitted);
}

void EndWallBoxSetting::SettingWallBoxTexUV() {
    auto* r = gameObject()->GetComponentInChildren<pf::MeshRenderer>();
    G_World* world = G_World::Ins();
    if (!r || !world || r->sharedMaterials.empty()) return;
    r->material().SetVector("_Scale", {_boxWH / float(world->_worldX), _boxWH / float(world->_worldY),
                                       _boxWH / float(world->_worldZ), 1.0f});
}
