#pragma once
// Collider components. A collider on an object without a Rigidbody is static and
// follows its object's transform; with a Rigidbody on the same object its shape
// becomes the body's shape. The collider's layer is its object's layer.
#include <memory>

#include "platform/engine/ComponentT.h"
#include "platform/physics/PhysicsTypes.h"

namespace pf {

class Mesh;
class Rigidbody;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger) {}

    bool isTrigger = false;

    // The body on this object, if any (the body's own collider).
    Rigidbody* attachedRigidbody() const;
    ColliderId handle() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Keeps a moved object's collider where the object is; the physics system calls
    // it once per fixed step.
    void SyncPose();

protected:
    friend class PhysicsSystem;
    friend class Rigidbody;
    // The primitive for bodies and static primitive colliders; mesh colliders have none.
    virtual bool primitive(Shape* out) const = 0;
    virtual ColliderId Create();
    void Release();

    ColliderId id_{};
    uint64_t userData_ = 0;
    Pose lastPose_{};
};

template <class Derived>
using ColliderT = ComponentT<Derived, Collider>;

class BoxCollider : public ColliderT<BoxCollider> {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

protected:
    bool primitive(Shape* out) const override;
};

class SphereCollider : public ColliderT<SphereCollider> {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

protected:
    bool primitive(Shape* out) const override;
};

class CapsuleCollider : public ColliderT<CapsuleCollider> {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;

protected:
    bool primitive(Shape* out) const override;
};

// Static triangle mesh; SetMesh(nullptr) empties it, SetMesh(mesh) takes the mesh's
// current triangles (call it again after the mesh changes).
class MeshCollider : public ColliderT<MeshCollider> {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& o) : ColliderT<MeshCollider>(o), sharedMesh_(o.sharedMesh_) {}

    void SetMesh(std::shared_ptr<Mesh> mesh);
    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    int triangleCount() const;

protected:
    bool primitive(Shape*) const override { return false; }
    ColliderId Create() override;

private:
    std::shared_ptr<Mesh> sharedMesh_;
};

} // namespace pf
