// Frame time of a 1280 x 720 headless render of about 30k block faces, laid out
// as a hilly terrain of 16 x 16 column chunks like the world's own meshes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "art/PixelArt.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace {

using namespace pf;

constexpr int kChunk = 16;
constexpr int kChunksPerSide = 8;  // 128 x 128 columns

int HeightAt(int x, int z) {
    return 8 + int(4.0 * std::sin(x * 0.23) + 4.0 * std::cos(z * 0.19) + 2.0 * std::sin((x + z) * 0.09));
}

struct FaceBuilder {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> t;

    // Four corners with (c1 - c0) x (c2 - c0) pointing along `out`.
    void Add(glm::vec3 centre, glm::vec3 out, atlas::Tile tile) {
        const glm::vec3 a = std::abs(out.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 b = glm::cross(out, a);
        const auto base = int32_t(v.size());
        for (glm::vec2 s : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
            v.push_back(centre + (a * s.x + b * s.y) * 0.5f);
        const glm::vec2 lo = atlas::UvMin(tile), hi = atlas::UvMax(tile);
        uv.insert(uv.end(), {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}});
        for (int32_t i : {0, 1, 2, 0, 2, 3}) t.push_back(base + i);
    }
};

// Top faces plus the side faces a neighbouring lower column leaves exposed.
int BuildChunk(int cx, int cz, Mesh& mesh) {
    FaceBuilder f;
    for (int x = cx * kChunk; x < (cx + 1) * kChunk; ++x) {
        for (int z = cz * kChunk; z < (cz + 1) * kChunk; ++z) {
            const int h = HeightAt(x, z);
            f.Add({x + 0.5f, h + 1.0f, z + 0.5f}, {0, 1, 0}, atlas::kDirtTop);
            const glm::ivec2 sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (glm::ivec2 s : sides) {
                for (int y = HeightAt(x + s.x, z + s.y) + 1; y <= h; ++y) {
                    const glm::vec3 out(s.x, 0, s.y);
                    const glm::vec3 centre = glm::vec3(x + 0.5f, y + 0.5f, z + 0.5f) + out * 0.5f;
                    f.Add(centre, out, y == h ? atlas::kDirtSide : atlas::kStone);
                }
            }
        }
    }
    mesh.SetVertices(f.v);
    mesh.SetUV(f.uv);
    mesh.SetTriangles(f.t);
    mesh.RecalculateNormals();
    return int(f.t.size() / 6);
}

void BM_RenderQuads(benchmark::State& state) {
    Window window;
    WindowOptions options;
    options.headless = true;
    options.vsync = false;
    std::string err;
    if (!window.Create(options, &err)) {
        state.SkipWithError(("no headless GL context: " + err).c_str());
        return;
    }
    Renderer renderer;
    if (!renderer.Init(&err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    Material ground;
    ground.texture = std::make_shared<Texture>(pixel_art::MakeBlockAtlas());
    std::vector<Mesh> chunks(kChunksPerSide * kChunksPerSide);
    int quads = 0;
    for (int cx = 0; cx < kChunksPerSide; ++cx)
        for (int cz = 0; cz < kChunksPerSide; ++cz) quads += BuildChunk(cx, cz, chunks[size_t(cx * kChunksPerSide + cz)]);

    // Standing at the centre of the terrain, looking north and a little down,
    // with the far plane past every chunk so none is culled for distance.
    const float centre = kChunk * kChunksPerSide * 0.5f;
    const glm::vec3 eye(centre, 20.0f, centre - 30.0f);
    const glm::quat look = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    Camera camera;
    camera.SetViewport(options.width, options.height);
    for (auto _ : state) {
        renderer.BeginFrame(options.width, options.height, {0.55f, 0.72f, 0.92f, 1.0f});
        for (Mesh& chunk : chunks) renderer.Submit(chunk, ground, glm::mat4(1.0f));
        renderer.Render(camera, eye, look);
        renderer.EndFrame();
        glFinish();  // count the rasterising, not just the queuing
        window.SwapBuffers();
    }
    state.counters["quads"] = quads;
    state.counters["drawn_triangles"] = renderer.stats().triangles;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_RenderQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
