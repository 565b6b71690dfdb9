#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Material.h"
#include "platform/render/ScaledTarget.h"
#include "platform/render/Texture.h"
#include "tests/render/GlFixture.h"

using namespace pf;
using namespace pf::test;

namespace {

std::shared_ptr<Texture> TextureOf(int w, int h, std::vector<Rgba> pixels, RowOrder order = RowOrder::BottomFirst) {
    std::vector<uint8_t> bytes;
    for (Rgba p : pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    return std::make_shared<Texture>(Texture::FromPixels(w, h, bytes, order));
}

Material Flat(glm::vec3 rgb, Shading shading = Shading::Unlit) {
    Material m;
    m.color = glm::vec4(rgb, 1.0f);
    m.shading = shading;
    return m;
}

Rgba Centre(const Image& img) { return img.At(kViewW / 2, kViewH / 2); }

// Mean length of the runs between light/dark changes, leaving out the partial
// runs at both ends.
float MeanRun(const std::vector<float>& luma) {
    const auto [lo, hi] = std::minmax_element(luma.begin(), luma.end());
    const float mid = (*lo + *hi) * 0.5f;
    std::vector<int> edges;
    for (size_t i = 1; i < luma.size(); ++i)
        if ((luma[i] > mid) != (luma[i - 1] > mid)) edges.push_back(int(i));
    if (edges.size() < 3) return 0.0f;
    return float(edges.back() - edges.front()) / float(edges.size() - 1);
}

} // namespace

using RenderTest = GlFixture;

TEST_F(RenderTest, HeadlessWindowHasCoreContextAndReadableBackBuffer) {
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_TRUE(epoxy_is_desktop_gl());
    EXPECT_NE(window().glVersion().find("Core"), std::string::npos) << window().glVersion();
    RecordProperty("gl_version", window().glVersion());
    EXPECT_EQ(window().size(), glm::ivec2(kViewW, kViewH));
    EXPECT_EQ(window().drawableSize(), glm::ivec2(kViewW, kViewH));
    const Image img = Frame({});
    EXPECT_TRUE(NearColour(img.At(0, 0), glm::vec3(kSky)));
    EXPECT_TRUE(NearColour(img.At(kViewW - 1, kViewH - 1), glm::vec3(kSky)));
}

// The offscreen surface's swap presents nothing; it must still wait, or a
// software driver queues frames (and their memory) without bound. One frame may
// be in flight: once the next frame's swap returns, the one before is drawn.
TEST_F(RenderTest, HeadlessSwapKeepsAtMostOneFrameInFlight) {
    Mesh quad = MakeQuad(1.0f);
    const Material m = Flat({1, 1, 1}, Shading::Lit);
    auto drawFrame = [&] {
        renderer().BeginFrame(kViewW, kViewH, kSky);
        for (int i = 0; i < 50; ++i) renderer().Submit(quad, m, At({0, 0, 1.5f + 0.01f * float(i)}, glm::vec3(2)));
        renderer().Render(Camera{}, glm::vec3(0.0f), kLookNorth);
        GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        renderer().EndFrame();
        window().SwapBuffers();
        return drawn;
    };
    GLsync first = drawFrame();
    for (int frame = 0; frame < 4; ++frame) {
        GLsync next = drawFrame();
        EXPECT_EQ(glClientWaitSync(first, 0, 0), GLenum(GL_ALREADY_SIGNALED)) << frame;
        glDeleteSync(first);
        first = next;
    }
    glDeleteSync(first);
}

// Drawn at half the size and scaled up with nearest filtering: every 2 x 2 block
// of the screen is one colour, and the picture is where it would be at full size.
TEST_F(RenderTest, ScaledTargetDrawsSmallerAndScalesUpBlocky) {
    EXPECT_EQ(ScaledTarget::SizeFor({1280, 720}, 0.5f), glm::ivec2(640, 360));
    EXPECT_EQ(ScaledTarget::SizeFor({1280, 720}, 0.1f), glm::ivec2(640, 360));
    EXPECT_EQ(ScaledTarget::SizeFor({1280, 720}, 3.0f), glm::ivec2(1280, 720));
    EXPECT_EQ(ScaledTarget::SizeFor({1, 1}, 0.5f), glm::ivec2(1, 1));
    Mesh quad = MakeQuad(1.0f);
    const Material m = Flat({1, 1, 1}, Shading::Lit);
    const glm::mat4 tilted = glm::rotate(At({0, 0, 3}), 0.5f, glm::vec3(0, 0, 1));
    const Image full = Frame({{&quad, &m, tilted}});
    ScaledTarget target;
    ASSERT_TRUE(target.Begin(ScaledTarget::SizeFor({kViewW, kViewH}, 0.5f)));
    renderer().BeginFrame(kViewW / 2, kViewH / 2, kSky);
    renderer().Submit(quad, m, tilted);
    renderer().Render(Camera{}, glm::vec3(0.0f), kLookNorth);
    target.End({kViewW, kViewH});
    const Image half = ReadBackBuffer(kViewW, kViewH);
    renderer().EndFrame();
    int differing = 0, blocksWithEdges = 0;
    for (int y = 0; y < kViewH; y += 2) {
        for (int x = 0; x < kViewW; x += 2) {
            const Rgba c = half.At(x, y);
            for (glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(0, 1), glm::ivec2(1, 1)})
                EXPECT_TRUE(NearColour(half.At(x + d.x, y + d.y), Rgb(c), 0.0f)) << x << "," << y;
            const bool edge = full.At(x, y) != full.At(x + 1, y) || full.At(x, y) != full.At(x, y + 1);
            blocksWithEdges += edge;
            differing += !edge && !NearColour(c, Rgb(full.At(x, y)), 0.05f);
        }
    }
    EXPECT_GT(blocksWithEdges, 20);       // the full-size picture has edges inside blocks
    EXPECT_LT(differing, blocksWithEdges);  // elsewhere the two pictures agree
    EXPECT_TRUE(NearColour(Centre(half), Rgb(Centre(full)), 0.05f));
}

TEST_F(RenderTest, OutwardWoundFacesAreFrontAndBacksAreCulled) {
    Mesh quad = MakeQuad();
    struct Case {
        bool fromBehind;
        bool doubleSided;
        bool visible;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}, {false, true, true}};
    for (const Case& c : cases) {
        Material m = Flat({1, 1, 1});
        m.doubleSided = c.doubleSided;
        // From behind: north of the quad looking south.
        const glm::vec3 eye = c.fromBehind ? glm::vec3(0, 0, 6) : glm::vec3(0, 0, -3);
        const glm::quat rot = c.fromBehind ? glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) : kLookNorth;
        const Image img = Frame({{&quad, &m, At({0, 0, 0})}}, eye, rot);
        EXPECT_TRUE(NearColour(Centre(img), c.visible ? glm::vec3(1) : glm::vec3(kSky)))
            << "behind " << c.fromBehind << " double-sided " << c.doubleSided;
    }
}

TEST_F(RenderTest, TextureIsUprightAndScreenAxesMatchTheWorld) {
    // 2 x 2: red bottom-left, green bottom-right, blue top-left, white top-right
    // when stored bottom row first; the other row order swaps top and bottom.
    const std::vector<Rgba> texels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    Mesh quad = MakeQuad();
    for (RowOrder order : {RowOrder::BottomFirst, RowOrder::TopFirst}) {
        Material m = Flat({1, 1, 1});
        m.texture = TextureOf(2, 2, texels, order);
        const Image img = Frame({{&quad, &m, At({0, 0, 1.5f})}});
        const bool flipped = order == RowOrder::TopFirst;
        const int left = kViewW * 35 / 100, right = kViewW * 65 / 100;
        const int bottom = kViewH / 4, top = kViewH * 3 / 4;
        EXPECT_TRUE(NearColour(img.At(left, bottom), flipped ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0)));
        EXPECT_TRUE(NearColour(img.At(right, bottom), flipped ? glm::vec3(1, 1, 1) : glm::vec3(0, 1, 0)));
        EXPECT_TRUE(NearColour(img.At(left, top), flipped ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1)));
        EXPECT_TRUE(NearColour(img.At(right, top), flipped ? glm::vec3(0, 1, 0) : glm::vec3(1, 1, 1)));
    }
}

TEST_F(RenderTest, LitFacesHaveDistinctBrightnessTopBrightestBottomDarkest) {
    // One quad facing the camera, its normals turned to each block face in turn,
    // ordered from brightest to darkest.
    const glm::vec3 order[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {0, -1, 0}};
    Mesh quad = MakeQuad();
    const Material m = Flat({1, 1, 1}, Shading::Lit);
    float previous = 2.0f;
    for (glm::vec3 n : order) {
        quad.SetNormals(std::vector<glm::vec3>(4, n));
        const float luma = Luma(Centre(Frame({{&quad, &m, At({0, 0, 3})}})));
        EXPECT_LT(luma, previous - 0.03f) << "normal " << n.x << "," << n.y << "," << n.z;
        EXPECT_GT(luma, 0.2f);
        previous = luma;
    }
}

TEST_F(RenderTest, CubeShowsItsNearFacesWithTheirOwnShade) {
    // From above the south-west corner: top, west and south faces face us.
    Mesh cube = MakeCube();
    const Material m = Flat({1, 1, 1}, Shading::Lit);
    const glm::vec3 eye(-2.5f, 2.5f, -2.5f);
    const glm::quat rot = glm::quatLookAtLH(glm::normalize(-eye), glm::vec3(0, 1, 0));
    const Image img = Frame({{&cube, &m, At({0, 0, 0})}}, eye, rot);
    const Camera cam;
    const auto sample = [&](glm::vec3 p) {
        const glm::vec3 s = cam.WorldToScreenPoint(p, kViewW, kViewH, eye, rot);
        return Luma(img.At(int(s.x), int(s.y)));
    };
    const float top = sample({0, 0.5f, 0}), south = sample({0, 0, -0.5f}), west = sample({-0.5f, 0, 0});
    EXPECT_GT(top, south + 0.03f);
    EXPECT_GT(south, west + 0.03f);
    EXPECT_TRUE(NearColour(img.At(2, 2), glm::vec3(kSky)));
}

TEST_F(RenderTest, FogBlendsIntoTheSkyWithDistance) {
    Mesh quad = MakeQuad();
    const Material m = Flat({1, 0.2f, 0.1f}, Shading::Lit);
    const auto skyDistance = [&](float z) {
        return glm::distance(Rgb(Centre(Frame({{&quad, &m, At({0, 0, z})}}))), glm::vec3(kSky));
    };
    const Lighting& l = renderer().lighting();
    const float clear = skyDistance(3.0f);
    EXPECT_GT(clear, 0.3f);
    EXPECT_NEAR(skyDistance(l.fogStart - 1.0f), clear, 0.01f);
    const float mid = skyDistance((l.fogStart + l.fogEnd) * 0.5f);
    EXPECT_LT(mid, clear * 0.7f);
    EXPECT_GT(mid, clear * 0.3f);
    EXPECT_LT(skyDistance(l.fogEnd + 2.0f), 0.015f);
    renderer().lighting().fogStart = 1.0f;
    renderer().lighting().fogEnd = 2.0f;
    EXPECT_LT(skyDistance(3.0f), 0.015f);
}

TEST_F(RenderTest, NearerSurfaceWinsWhateverTheSubmitOrder) {
    Mesh quad = MakeQuad();
    const Material red = Flat({1, 0, 0}), green = Flat({0, 1, 0});
    const Draw nearRed{&quad, &red, At({0, 0, 3})};
    const Draw farGreen{&quad, &green, At({0, 0, 6}, glm::vec3(3))};
    for (const auto& draws : {std::vector<Draw>{nearRed, farGreen}, std::vector<Draw>{farGreen, nearRed}}) {
        const Image img = Frame(draws);
        EXPECT_TRUE(NearColour(Centre(img), {1, 0, 0}));
        EXPECT_TRUE(NearColour(img.At(kViewW / 2, kViewH / 2 + 45), {0, 1, 0}));
    }
}

TEST_F(RenderTest, AlphaCutoffPunchesHolesThatShowWhatIsBehind) {
    // Left texel opaque red, right texel transparent blue.
    const auto texture = TextureOf(2, 1, {{255, 0, 0, 255}, {0, 0, 255, 0}});
    Mesh quad = MakeQuad();
    const Material behind = Flat({0, 1, 0});
    for (float cutoff : {0.0f, 0.5f}) {
        Material m = Flat({1, 1, 1});
        m.texture = texture;
        m.alphaCutoff = cutoff;
        // The cut-out quad is submitted first: holes must not write depth.
        const Image img = Frame({{&quad, &m, At({0, 0, 3})}, {&quad, &behind, At({0, 0, 6}, glm::vec3(3))}});
        const Rgba leftHalf = img.At(kViewW / 2 - 10, kViewH / 2), rightHalf = img.At(kViewW / 2 + 10, kViewH / 2);
        EXPECT_TRUE(NearColour(leftHalf, {1, 0, 0}));
        EXPECT_TRUE(NearColour(rightHalf, cutoff > 0 ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1))) << cutoff;
    }
}

// Opaque surfaces go near to far whatever the submit order, so a hidden pixel
// fails the depth test instead of being shaded and then overwritten: fewer
// samples pass than the two quads' areas added up.
TEST_F(RenderTest, OpaqueDrawsNearToFarSoHiddenPixelsFailTheDepthTest) {
    Mesh quad = MakeQuad();
    const Material red = Flat({1, 0, 0}, Shading::Lit), green = Flat({0, 1, 0}, Shading::Lit);
    const auto samplesPassed = [&](const std::vector<Draw>& draws) {
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_SAMPLES_PASSED, query);
        const Image img = Frame(draws);
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint samples = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
        glDeleteQueries(1, &query);
        EXPECT_TRUE(NearColour(Centre(img), {1, 0, 0}, 0.6f));
        return samples;
    };
    const Draw nearRed{&quad, &red, At({0, 0, 3})};
    const Draw farGreen{&quad, &green, At({0, 0, 6}, glm::vec3(2))};  // the same size on screen
    const GLuint nearOnly = samplesPassed({nearRed});
    ASSERT_GT(nearOnly, 100u);
    EXPECT_EQ(samplesPassed({farGreen, nearRed}), nearOnly);
    EXPECT_EQ(samplesPassed({nearRed, farGreen}), nearOnly);
}

// One mesh, two submeshes: each draws with the material it is submitted with and
// counts only its own triangles; the mesh's triangle list keeps its order.
TEST_F(RenderTest, SubmeshesDrawWithTheirOwnMaterial) {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> t;
    AddFace(v, uv, t, {-1, 0, 0}, {0, 0, -1}, 0.5f);  // left: submesh 1
    AddFace(v, uv, t, {1, 0, 0}, {0, 0, -1}, 0.5f);   // right: submesh 0
    AddFace(v, uv, t, {0, 1, 0}, {0, 0, -1}, 0.5f);   // top: submesh 1
    Mesh mesh = MeshOf(v, uv, t);
    mesh.SetSubmeshes(std::vector<uint8_t>{1, 1, 0, 0, 1, 1});
    const Material red = Flat({1, 0, 0}), green = Flat({0, 1, 0});
    const Image img = Frame({{&mesh, &red, At({0, 0, 4}), 0}, {&mesh, &green, At({0, 0, 4}), 1}});
    const Camera cam;
    const auto at = [&](glm::vec3 p) {
        const glm::vec3 s = cam.WorldToScreenPoint(p + glm::vec3(0, 0, 4), kViewW, kViewH, glm::vec3(0.0f), kLookNorth);
        return img.At(int(s.x), int(s.y));
    };
    EXPECT_TRUE(NearColour(at({-1, 0, 0}), {0, 1, 0}));
    EXPECT_TRUE(NearColour(at({1, 0, 0}), {1, 0, 0}));
    EXPECT_TRUE(NearColour(at({0, 1, 0}), {0, 1, 0}));
    EXPECT_EQ(renderer().stats().drawCalls, 2);
    EXPECT_EQ(renderer().stats().triangles, 6);
    EXPECT_EQ(mesh.TriangleCount(0), 2);
    EXPECT_EQ(mesh.TriangleCount(1), 4);
    EXPECT_EQ(std::vector<int32_t>(mesh.triangles().begin(), mesh.triangles().end()), t);
    // A submesh with no triangles draws nothing.
    Frame({{&mesh, &red, At({0, 0, 4}), 2}});
    EXPECT_EQ(renderer().stats().drawCalls, 0);
}

// The per-vertex shade multiplies the light; a mesh without one (or with a list
// of the wrong length) is unshaded.
TEST_F(RenderTest, VertexShadeDarkensLitSurfaces) {
    Mesh quad = MakeQuad();
    const Material m = Flat({1, 1, 1}, Shading::Lit);
    const float unshaded = Luma(Centre(Frame({{&quad, &m, At({0, 0, 3})}})));
    struct Case {
        std::vector<uint8_t> shade;
        float ratio;
    };
    const std::vector<Case> cases = {{{255, 255, 255, 255}, 1.0f}, {{128, 128, 128, 128}, 0.5f}, {{0, 0, 0}, 1.0f}};
    for (const Case& c : cases) {
        quad.SetShade(c.shade);
        const float luma = Luma(Centre(Frame({{&quad, &m, At({0, 0, 3})}})));
        EXPECT_NEAR(luma, unshaded * c.ratio, 0.02f) << c.shade.size() << " x " << int(c.shade[0]);
    }
}

TEST_F(RenderTest, OverlayBlendsOntoACoplanarFace) {
    Mesh quad = MakeQuad();
    const Material black = Flat({0, 0, 0});
    Material overlay = Flat({1, 1, 1}, Shading::Overlay);
    overlay.color.w = 0.5f;
    // Submitted first, drawn last, on exactly the same plane as the face.
    const Image img = Frame({{&quad, &overlay, At({0, 0, 3})}, {&quad, &black, At({0, 0, 3})}});
    EXPECT_TRUE(NearColour(Centre(img), glm::vec3(0.5f), 4.0f / 255.0f));
    EXPECT_TRUE(NearColour(img.At(2, 2), glm::vec3(kSky)));
}

TEST_F(RenderTest, ObjectsOutsideTheViewAreCulledBeforeDrawing) {
    Mesh quad = MakeQuad();
    const Material m = Flat({1, 1, 1});
    Frame({{&quad, &m, At({0, 0, 3})}, {&quad, &m, At({0, 0, -3})}, {&quad, &m, At({40, 0, 3})}});
    EXPECT_EQ(renderer().stats().submitted, 3);
    EXPECT_EQ(renderer().stats().culled, 2);
    EXPECT_EQ(renderer().stats().drawCalls, 1);
    EXPECT_EQ(renderer().stats().triangles, 2);
}

TEST_F(RenderTest, LargeMeshDrawsWith32BitIndicesAndBadIndicesDrawNothing) {
    // 70000 vertices: the quad's corners sit past the 16-bit range.
    std::vector<glm::vec3> v(70000, glm::vec3(0.0f));
    const int32_t base = 69996;
    v[base] = {-1, -1, 0};
    v[base + 1] = {-1, 1, 0};
    v[base + 2] = {1, 1, 0};
    v[base + 3] = {1, -1, 0};
    Mesh big;
    big.SetVertices(v);
    big.SetTriangles(std::vector<int32_t>{base, base + 1, base + 2, base, base + 2, base + 3});
    ASSERT_FALSE(big.uses16BitIndices());
    const Material m = Flat({1, 1, 1});
    EXPECT_TRUE(NearColour(Centre(Frame({{&big, &m, At({0, 0, 3})}})), {1, 1, 1}));

    Mesh broken = MakeQuad();
    broken.SetTriangles(std::vector<int32_t>{0, 1, 2, 0, 2, 7});
    EXPECT_TRUE(NearColour(Centre(Frame({{&broken, &m, At({0, 0, 3})}})), glm::vec3(kSky)));
    EXPECT_EQ(renderer().stats().drawCalls, 0);
}

TEST_F(RenderTest, WallTilingKeepsTexelsSquareAndUprightOnAStretchedBox) {
    // A 128-unit face squashed by the model matrix, with "_Scale" undoing the
    // squash: stripes across u must come out as wide on screen as stripes across
    // v come out tall (half of _TileSize each), and v must run up the screen so
    // brick courses stay level on every side of the box.
    const auto stripesAcrossU = TextureOf(2, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}});
    const auto stripesAcrossV = TextureOf(1, 2, {{0, 0, 0, 255}, {255, 255, 255, 255}});
    struct Case {
        glm::vec3 faceNormal;  // in object space
        glm::quat turn;        // brings the face round to look at the camera
        glm::vec3 scale;       // world size / 128
    } cases[] = {
        {{0, 0, -1}, glm::quat(1, 0, 0, 0), {1.0f, 0.25f, 1.0f}},
        {{-1, 0, 0}, glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)), {1.0f, 0.25f, 0.5f}},
        {{0, -1, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)), {0.5f, 0.25f, 1.0f}},
    };
    const float distance = 10.0f, tile = 4.0f;
    const float pixelsPerUnit = (kViewH * 0.5f) / (distance * glm::tan(glm::radians(30.0f)));
    const float expected = tile * 0.5f * pixelsPerUnit;
    for (const Case& c : cases) {
        Mesh face = MakeQuad(64.0f, c.faceNormal);
        const glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(0.3f, 0.2f, distance)) *
                                glm::mat4_cast(c.turn) * glm::scale(glm::mat4(1.0f), c.scale);
        for (const auto& texture : {stripesAcrossU, stripesAcrossV}) {
            Material m = Flat({1, 1, 1}, Shading::WallTiled);
            m.texture = texture;
            m.SetVector("_Scale", glm::vec4(1.0f / c.scale, 1.0f));
            m.SetVector("_TileSize", glm::vec4(tile));
            const Image img = Frame({{&face, &m, model}});
            std::vector<float> row, column;
            for (int x = 0; x < kViewW; ++x) row.push_back(Luma(img.At(x, kViewH / 2)));
            for (int y = 0; y < kViewH; ++y) column.push_back(Luma(img.At(kViewW / 2, y)));
            const bool acrossU = texture == stripesAcrossU;
            SCOPED_TRACE(testing::Message() << "normal " << c.faceNormal.x << "," << c.faceNormal.y << ","
                                            << c.faceNormal.z << (acrossU ? " u stripes" : " v stripes"));
            EXPECT_NEAR(MeanRun(acrossU ? row : column), expected, 1.5f);
            EXPECT_EQ(MeanRun(acrossU ? column : row), 0.0f);
        }
    }
}

// A face three cells wide with a tile list repeats its atlas tile in every
// cell (the tile's left half red, right half green) and never reaches into the
// next tile (blue), as it would if the uv ran on past the tile.
TEST_F(RenderTest, TiledMeshRepeatsItsAtlasTileInEveryCell) {
    Image atlas(8, 8, Rgba{0, 0, 255, 255});
    for (int y = 0; y < 8; ++y) {
        for (int x = 4; x < 8; ++x) atlas.Set(x, y, x < 6 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255});
    }
    Material m = Flat({1, 1, 1}, Shading::Lit);
    m.texture = std::make_shared<Texture>(std::move(atlas));
    // Facing the camera (-z), x from -1.5 to 1.5: u counts cells along x.
    const std::vector<glm::vec3> v = {{-1.5f, -0.5f, 0}, {-1.5f, 0.5f, 0}, {1.5f, 0.5f, 0}, {1.5f, -0.5f, 0}};
    const std::vector<glm::vec2> uv = {{0, 0}, {0, 1}, {3, 1}, {3, 0}};
    Mesh face = MeshOf(v, uv, {0, 1, 2, 0, 2, 3});
    pf::Mesh::Lists lists = face.EditLists();
    lists.tiles.assign(4, glm::vec2(0.5f, 0.0f));
    face.SetTileUnit(0.5f);
    ASSERT_TRUE(face.tiled());
    const Image img = Frame({{&face, &m, At({0, 0, 2.0f})}});
    int runs = 0, blue = 0;
    char last = 0;
    for (int x = 0; x < kViewW; ++x) {
        const Rgba c = img.At(x, kViewH / 2);
        if (NearColour(c, glm::vec3(kSky), 0.02f)) continue;
        blue += c.b > c.r && c.b > c.g;
        const char now = c.r > c.g ? 'r' : 'g';
        if (now != last) ++runs;
        last = now;
    }
    EXPECT_EQ(runs, 6);  // red, green, three times over
    EXPECT_EQ(blue, 0);
}

// A mesh whose runs the eye sees lie apart (each between runs facing away) draws
// every one of them, however many: the ranges go in batches, none is dropped.
TEST_F(RenderTest, EverySeenRunIsDrawnWhenTheyLieApart) {
    constexpr int kQuads = 20;  // more seen ranges than one batch holds
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> t;
    std::vector<Mesh::FacingRun> runs;
    for (int i = 0; i < kQuads; ++i) {
        const float x = -1.9f + 0.2f * float(i);
        AddFace(v, uv, t, {x, 0, 0}, {0, 0, -1}, 0.06f);    // towards the eye
        AddFace(v, uv, t, {x, 0, 0.5f}, {0, 0, 1}, 0.06f);  // away from it, behind
        runs.push_back({0, 2, true, 2, 0.0f});
        runs.push_back({0, 2, false, 2, 0.5f});
    }
    Mesh mesh = MeshOf(v, uv, t);
    mesh.SetSubmeshes(std::vector<uint8_t>(t.size() / 3, 0));
    mesh.EditFacingRuns() = runs;
    const Material m = Flat({1, 1, 1});
    const Image img = Frame({{&mesh, &m, At({0, 0, 0}), 0}}, glm::vec3(0, 0, -3));
    EXPECT_EQ(renderer().stats().triangles, 2 * kQuads);
    int squares = 0;
    for (int x = 1; x < kViewW; ++x)
        squares += Luma(img.At(x, kViewH / 2)) > 0.95f && Luma(img.At(x - 1, kViewH / 2)) <= 0.95f;
    EXPECT_EQ(squares, kQuads);
}
