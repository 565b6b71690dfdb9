#pragma once
// A stage of the play scene: the state machine GameMain hands every frame to.
// A plain object owned by GameMain; it has no hooks of its own.
namespace pf {
class Component;
}

class StageBase {
public:
    virtual ~StageBase() = default;

    // The component that owns the stage. The stage's routines run on it, so they
    // end together with that component's scene.
    pf::Component* _parentComponent = nullptr;

    // Once per frame, also while game time stands still.
    virtual void MainUpdate() {}
};
