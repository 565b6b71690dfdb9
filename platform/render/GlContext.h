#pragma once
// Which GL context GPU handles belong to. Meshes and textures upload lazily and
// may outlive the window (tests open several windows one after another). Each
// context gets a fresh epoch; a handle made under an older epoch died with its
// context, so it is neither deleted (no context to delete it in) nor drawn.
namespace pf {

class GlContext {
public:
    // 0 while no context is live.
    static unsigned CurrentEpoch() { return current_; }

    // Called by Window around the life of its context.
    static void Created() { current_ = ++last_; }
    static void Destroyed() { current_ = 0; }

private:
    static inline unsigned current_ = 0;
    static inline unsigned last_ = 0;
};

} // namespace pf
