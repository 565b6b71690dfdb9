#include "platform/render/Renderer.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Log.h"
#include "platform/render/GlContext.h"
#include "platform/render/SceneShaders.h"

namespace pf {

namespace {

// Indexed by base shader, so the order must match kLit, kUnlit, kWall.
constexpr const char* kBaseDefines[] = {"#define LIT\n", "#define UNLIT\n", "#define LIT\n#define WALL\n"};

std::string ProgramDefines(int program) {
    std::string d = kBaseDefines[program / 8];
    if (program & 1) d += "#define CUTOUT\n";
    if (program & 2) d += "#define TWO_SIDED\n";
    if (program & 4) d += "#define TILED\n";
    return d;
}

} // namespace

bool Renderer::Init(std::string* err) {
    ready_ = false;
    for (ShaderProgram& p : programs_) p.Release();
    failed_.fill(false);
    warmed_ = 0;
    // No program yet: each is built when first drawn with or by WarmUp, the plain
    // lit one first, since compiling even that one held up the title's first frame
    // (which draws only the GUI). A driver that cannot build them says so then.
    epoch_ = GlContext::CurrentEpoch();
    if (epoch_ == 0) {
        if (err) *err = "no current GL context";
        return false;
    }
    white_ = Texture(Image(1, 1, Rgba{255, 255, 255, 255}));
    items_.reserve(1024);
    ready_ = true;
    return true;
}

bool Renderer::ready() const { return ready_ && epoch_ == GlContext::CurrentEpoch(); }

bool Renderer::Ensure(int p) {
    if (programs_[p].valid()) return true;
    if (failed_[size_t(p)]) return false;
    std::string err;
    if (BuildProgram(p, &err)) return true;
    failed_[size_t(p)] = true;  // said once
    Log::Error(std::string("renderer: ") + ((p & kTiledBit) ? "tiled shader: " : "shader: ") + err);
    return false;
}

void Renderer::WarmUp() {
    if (!ready()) return;
    // The untiled ones, as the start once built them all; a tiled one waits for a
    // tiled mesh, as few of them are ever drawn with and each holds driver memory.
    for (; warmed_ < kProgramCount; ++warmed_) {
        // Unlit shaders light no back faces, so Submit never asks for their two-sided
        // variants: building them would only hold the driver's memory.
        const bool unused = warmed_ / kVariants == kUnlit && (warmed_ & kTwoSidedBit);
        if ((warmed_ & kTiledBit) || unused || programs_[warmed_].valid() || failed_[size_t(warmed_)]) continue;
        Ensure(warmed_++);
        return;
    }
}

bool Renderer::BuildProgram(int p, std::string* err) {
    if (!programs_[p].Build(shaders::kSceneVertex, shaders::kSceneFragment, ProgramDefines(p).c_str(), err))
        return false;
    const ShaderProgram& sp = programs_[p];
    slots_[p] = ProgramSlots{sp.Uniform("uModel"),        sp.Uniform("uViewProj"),
                             sp.Uniform("uNormalMatrix"), sp.Uniform("uTexture"),
                             sp.Uniform("uColor"),        sp.Uniform("uCutoff"),
                             sp.Uniform("uSunDirection"), sp.Uniform("uLight"),
                             sp.Uniform("uCameraPos"),    sp.Uniform("uFogColor"),
                             sp.Uniform("uFog"),          sp.Uniform("uScale"),
                             sp.Uniform("uTileSize"),     sp.Uniform("uTileUnit")};
    return true;
}

void Renderer::BeginFrame(int width, int height, const glm::vec4& sky) {
    items_.clear();
    fogColor_ = glm::vec3(sky);
    viewport_ = {width, height};
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask: with writes left off, the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(sky.x, sky.y, sky.z, sky.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Submit(Mesh& mesh, const Material& material, const glm::mat4& model, int submesh) {
    Pass pass = kOpaque;
    if (material.shading == Shading::Overlay) pass = kOverlay;
    else if (material.alphaCutoff > 0.0f) pass = kCutout;
    Program base = kLit;
    if (material.shading == Shading::Unlit || material.shading == Shading::Overlay) base = kUnlit;
    else if (material.shading == Shading::WallTiled) base = kWall;
    int program = base * kVariants;
    if (material.alphaCutoff > 0.0f) program |= kCutoutBit;
    if (material.doubleSided && base != kUnlit) program |= kTwoSidedBit;
    // A tiled program that does not build leaves tiled meshes drawn untiled
    // (wrong, but seen and said once) rather than not at all.
    if (base == kLit && mesh.tiled() && Ensure(program | kTiledBit)) program |= kTiledBit;
    if (!Ensure(program)) return;
    items_.push_back(Item{&mesh, &material, model, submesh, pass, uint8_t(program), 0.0f});
}

void Renderer::CullAndMeasure(const glm::mat4& viewProj, const glm::vec3& cameraPosition) {
    size_t kept = 0;
    for (Item& item : items_) {
        const Bounds& b = item.mesh->bounds();
        if (item.mesh->vertexCount() == 0 || OutsideClip(viewProj * item.model, b)) continue;
        const glm::vec3 d = glm::vec3(item.model * glm::vec4(b.center(), 1.0f)) - cameraPosition;
        item.distance = glm::dot(d, d);
        items_[kept++] = item;
    }
    stats_.culled = int(items_.size() - kept);
    items_.resize(kept);
}

void Renderer::Render(const Camera& camera, const glm::vec3& cameraPosition, const glm::quat& cameraRotation) {
    stats_ = RenderStats{};
    stats_.submitted = int(items_.size());
    if (!ready()) {
        items_.clear();
        return;
    }
    const glm::mat4 viewProj =
        camera.Projection(viewport_.x, viewport_.y) * Camera::View(cameraPosition, cameraRotation);
    CullAndMeasure(viewProj, cameraPosition);

    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.pass != b.pass) return a.pass < b.pass;
        // Blended items must go far to near; the rest sort for fewer state changes.
        if (a.pass == kOverlay) return a.distance > b.distance;
        if (a.program != b.program) return a.program < b.program;
        // Then near to far, so the depth test rejects hidden pixels before they are
        // shaded: shading is what a software rasteriser spends its time on, while a
        // material change is only a few uniforms.
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.material->texture != b.material->texture) return a.material->texture < b.material->texture;
        return a.material < b.material;
    });

    // Slots a mesh has no list for read these constants.
    glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
    glVertexAttrib2f(2, 0.0f, 0.0f);
    glVertexAttrib1f(3, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    cullState_ = -1;

    int pass = -1, program = -1;
    const Material* material = nullptr;
    for (Item& item : items_) {
        if (item.pass != pass) {
            pass = item.pass;
            SetPassState(item.pass);
        }
        if (item.program != program) {
            program = item.program;
            UseProgram(item.program, viewProj, cameraPosition);
            material = nullptr;
        }
        if (item.material != material) {
            material = item.material;
            ApplyMaterial(item.program, *material);
        }
        const ProgramSlots& s = slots_[program];
        glUniformMatrix4fv(s.model, 1, GL_FALSE, glm::value_ptr(item.model));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(s.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        if (program & kTiledBit) glUniform1f(s.tileUnit, item.mesh->tileUnit());
        int drawn = 0;
        // Back faces are skipped by run only where culling would drop them anyway.
        if (item.mesh->facingRuns().empty() || item.material->doubleSided || !skipUnseenRuns_) {
            drawn = item.mesh->Draw(item.submesh) ? item.mesh->TriangleCount(item.submesh) : 0;
        } else {
            const glm::vec3 eye = glm::vec3(glm::inverse(item.model) * glm::vec4(cameraPosition, 1.0f));
            drawn = item.mesh->DrawSeenFrom(item.submesh, eye);
        }
        if (drawn > 0) {
            ++stats_.drawCalls;
            stats_.triangles += drawn;
        }
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    items_.clear();
}

void Renderer::SetPassState(Pass pass) {
    if (pass == kOverlay) {
        // Overlays are still tested against the scene's depth but don't write their own, so they
        // can't hide one another.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Keep the frame's own alpha: overlays tint colour only.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls overlays slightly towards the camera, so one lying exactly on a block face wins
        // the depth test instead of flickering.
        glPolygonOffset(-1.0f, -1.0f);
    } else {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

void Renderer::UseProgram(int program, const glm::mat4& viewProj, const glm::vec3& cameraPosition) {
    const ProgramSlots& s = slots_[program];
    glUseProgram(programs_[program].handle());
    glUniformMatrix4fv(s.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(s.texture, 0);
    if (program / kVariants == kUnlit) return;
    const Lighting& l = lighting_;
    const glm::vec3 sun = glm::normalize(l.sunDirection);
    glUniform3f(s.sunDirection, sun.x, sun.y, sun.z);
    glUniform4f(s.light, l.ambient, l.sun, l.sky, l.wrap);
    glUniform3f(s.cameraPos, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    glUniform3f(s.fogColor, fogColor_.x, fogColor_.y, fogColor_.z);
    glUniform2f(s.fog, l.fogStart, l.fogEnd);
}

void Renderer::ApplyMaterial(int program, const Material& material) {
    const ProgramSlots& s = slots_[program];
    glUniform4f(s.color, material.color.x, material.color.y, material.color.z, material.color.w);
    glUniform1f(s.cutoff, material.alphaCutoff);
    if (!material.texture || !material.texture->Bind(0)) white_.Bind(0);
    SetCulling(material.doubleSided);
    if (program / kVariants == kWall) {
        const glm::vec4 scale = material.GetVector("_Scale", glm::vec4(1.0f));
        const glm::vec4 tile = material.GetVector("_TileSize", glm::vec4(4.0f));
        // A zero component would divide by zero in the shader; treat it as 1.
        const auto safe = [](float v) { return v != 0.0f ? v : 1.0f; };
        glUniform3f(s.scale, safe(scale.x), safe(scale.y), safe(scale.z));
        glUniform1f(s.tileSize, safe(tile.x));
    }
}

void Renderer::SetCulling(bool doubleSided) {
    const int state = doubleSided ? 0 : 1;
    if (state == cullState_) return;
    cullState_ = state;
    if (doubleSided) glDisable(GL_CULL_FACE);
    else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
}

void Renderer::EndFrame() {
    // Anything submitted after the last Render is dropped, as its pointers may not outlive the
    // frame.
    items_.clear();
    glFlush();
}

} // namespace pf
