#pragma once
// Draws submitted meshes each frame: opaque first, then alpha-tested, then
// overlays far to near. Within the first two passes draws are sorted by shader
// and then near to far, so the depth test rejects hidden pixels before they are
// shaded. Only alpha-tested materials get a shader with `discard` (which would
// turn that early rejection off). Meshes and materials are held by pointer
// until Render, so they must outlive the frame they were submitted in.
//
// Front faces: a triangle (v0, v1, v2) whose (v1 - v0) x (v2 - v0) points at the
// camera. Seen through the left-handed projection that is clockwise on screen.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture.h"

namespace pf {

struct Lighting {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(0.4f, 1.0f, 0.25f));  // towards the sun
    float ambient = 0.30f;
    float sun = 0.50f;
    float sky = 0.20f;   // extra light on upward faces
    float wrap = 0.50f;  // how far the sun reaches round to faces turned away
    // Linear fog on the distance from the camera, tuned for ~48 units of view.
    float fogStart = 24.0f;
    float fogEnd = 46.0f;
};

struct RenderStats {
    int submitted = 0;
    int culled = 0;  // outside the view frustum
    int hidden = 0;  // renderers the scene left out as unseen (see RenderSystem::SetVisibilityPass)
    int drawCalls = 0;
    int triangles = 0;
};

class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Readies the renderer for the current context (its shaders are compiled when
    // first needed or by WarmUp); needs the window's context to be current. A new
    // window (a new context) needs Init again; until then Render draws nothing.
    bool Init(std::string* err);
    // Compiles one shader not yet needed, so that play's first frame does not
    // compile them all; a frame with time to spare calls it.
    void WarmUp();
    // Init ran in the current context.
    bool ready() const;

    Lighting& lighting() { return lighting_; }
    const Lighting& lighting() const { return lighting_; }

    // Clears colour and depth of the given viewport to the sky colour, which is
    // also the fog colour.
    void BeginFrame(int width, int height, const glm::vec4& sky);
    // `submesh` is one of the mesh's submeshes, or -1 for all its triangles.
    void Submit(Mesh& mesh, const Material& material, const glm::mat4& model, int submesh = -1);
    // Draws everything submitted since the last Render and empties the list, so
    // a frame may render in several passes.
    void Render(const Camera& camera, const glm::vec3& cameraPosition, const glm::quat& cameraRotation);
    void EndFrame();

    // Off: a mesh's runs that face away from the eye are drawn too, and culling
    // throws their triangles away (to compare pictures); on by default.
    void SetSkipUnseenRuns(bool on) { skipUnseenRuns_ = on; }
    bool skipUnseenRuns() const { return skipUnseenRuns_; }

    // Counts of the last Render.
    const RenderStats& stats() const { return stats_; }

private:
    enum Pass : uint8_t { kOpaque, kCutout, kOverlay };
    // A base shader, plus one bit for the alpha test, one for lit back faces and
    // one for atlas tiling (lit meshes with a tile list). Each is built on first
    // use or by WarmUp, as the menus need none of them.
    enum Program : uint8_t { kLit, kUnlit, kWall, kBaseCount };
    static constexpr int kCutoutBit = 1, kTwoSidedBit = 2, kTiledBit = 4, kVariants = 8,
                         kProgramCount = kBaseCount * kVariants;

    struct Item {
        Mesh* mesh;
        const Material* material;
        glm::mat4 model;
        int submesh;
        Pass pass;
        uint8_t program;  // base * kVariants + variant bits
        float distance;   // squared, from the camera, for draw order
    };

    struct ProgramSlots {
        int model, viewProj, normalMatrix, texture, color, cutoff;
        int sunDirection, light, cameraPos, fogColor, fog, scale, tileSize, tileUnit;
    };

    bool BuildProgram(int program, std::string* err);
    // The program built (now, if not yet); false if it does not build.
    bool Ensure(int program);

    void CullAndMeasure(const glm::mat4& viewProj, const glm::vec3& cameraPosition);
    void SetPassState(Pass pass);
    void UseProgram(int program, const glm::mat4& viewProj, const glm::vec3& cameraPosition);
    void ApplyMaterial(int program, const Material& material);
    void SetCulling(bool doubleSided);

    bool ready_ = false;
    unsigned epoch_ = 0;  // the context Init ran in
    bool skipUnseenRuns_ = true;
    Lighting lighting_;
    glm::vec3 fogColor_{0.0f};
    glm::ivec2 viewport_{0};  // from BeginFrame
    std::vector<Item> items_;
    ShaderProgram programs_[kProgramCount];
    ProgramSlots slots_[kProgramCount] = {};
    Texture white_;
    RenderStats stats_;
    int cullState_ = -1;
    std::array<bool, kProgramCount> failed_{};  // did not build: not tried again
    int warmed_ = 0;                              // WarmUp's next program
};

} // namespace pf
