#pragma once
// GLSL for everything the Renderer draws. One source, several variants:
// LIT (sun, sky, ambient and fog), UNLIT (colour times texture) and WALL (LIT
// with position-tiled texture coordinates, see Shading::WallTiled); CUTOUT adds
// the alpha test and TWO_SIDED lights back faces with the flipped normal.
// TILED (with LIT) is for meshes whose faces span several cells of one atlas
// tile: the uv counts cells and each pixel samples the tile's origin plus the
// fraction of its cell, so the tile repeats per cell. The atlas is sampled
// nearest without mipmaps, so the jump of fract at a cell edge picks no other
// level. TILED keeps the fog by vertex too: fogging every pixel cost about a
// sixth of the frame on two software cores, while on a face up to 16 cells long
// the fog by vertex is off by a few per cent at most, and only where the face
// reaches into the fog (a face whose corners are all nearer than the fog's
// start is nearer everywhere, so its fog stays exactly 0).
//
// Software rasterisers spend nearly all their time in the fragment stage, so
// everything that is the same across a face is worked out per vertex: light,
// the mesh's baked shade and fog (block faces are one unit across, so fog by
// vertex distance is exact to the eye). A LIT fragment is a texture fetch and
// one multiply-add. Only CUTOUT has `discard`: without it the depth test runs
// before shading and hidden pixels cost nothing. The wall's faces span the
// world, so it keeps its fog per pixel.
//
// Both stages stay within GLSL ES 3.00 apart from the #version line.
namespace pf::shaders {

inline constexpr const char* kSceneVertex = R"(#version 330 core
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aShade;
layout(location = 4) in vec2 aTile;

uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uSunDirection;
uniform vec4 uLight;      // ambient, sun, sky, wrap
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;        // start, end

out vec2 vUv;
#ifdef LIT
out vec3 vMul;            // colour times light times (1 - fog)
#ifdef TWO_SIDED
out vec3 vMulBack;
#endif
#ifdef WALL
out vec3 vObjectPos;
out vec3 vWorldPos;
#else
#ifdef TILED
flat out vec2 vTile;      // the atlas tile's origin
#endif
out vec3 vAdd;            // fog colour times fog
#endif
#endif

// Wrapped sun so faces turned away still differ, plus a sky term that
// brightens upward faces: every side of a block reads distinctly.
float Light(vec3 n) {
    float sun = max((dot(n, uSunDirection) + uLight.w) / (1.0 + uLight.w), 0.0);
    return uLight.x + uLight.y * sun + uLight.z * (0.5 + 0.5 * n.y);
}

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv;
#ifdef LIT
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 base = uColor.rgb * aShade;
#ifdef WALL
    vMul = base * Light(n);
#ifdef TWO_SIDED
    vMulBack = base * Light(-n);
#endif
    vObjectPos = aPosition;
    vWorldPos = world.xyz;
#else
#ifdef TILED
    vTile = aTile;
#endif
    float fog = clamp((distance(world.xyz, uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    vMul = base * Light(n) * (1.0 - fog);
#ifdef TWO_SIDED
    vMulBack = base * Light(-n) * (1.0 - fog);
#endif
    vAdd = uFogColor * fog;
#endif
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSceneFragment = R"(#version 330 core
precision highp float;
in vec2 vUv;
#ifdef LIT
in vec3 vMul;
#ifdef TWO_SIDED
in vec3 vMulBack;
#endif
#ifdef WALL
in vec3 vObjectPos;
in vec3 vWorldPos;
#else
#ifdef TILED
flat in vec2 vTile;
#endif
in vec3 vAdd;
#endif
#endif

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uCutoff;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;        // start, end
uniform vec3 uScale;      // WallTiled "_Scale"
uniform float uTileSize;  // WallTiled "_TileSize".x
uniform float uTileUnit;  // TILED: one atlas tile's size in texture coordinates

out vec4 fragColor;

vec2 SurfaceUv() {
#ifdef WALL
    // The face's own plane, found from how the position changes across the
    // pixel, so the wall needs no uv of its own.
    vec3 n = abs(cross(dFdx(vObjectPos), dFdy(vObjectPos)));
    vec3 p = vObjectPos / uScale;
    vec2 uv = (n.x >= n.y && n.x >= n.z) ? p.zy : (n.y >= n.z ? p.xz : p.xy);
    return uv / uTileSize;
#elif defined(LIT) && defined(TILED)
    return vTile + fract(vUv) * uTileUnit;
#else
    return vUv;
#endif
}

void main() {
    vec4 t = texture(uTexture, SurfaceUv());
#ifdef CUTOUT
    if (t.a * uColor.a < uCutoff) discard;
#endif
#ifdef LIT
#ifdef TWO_SIDED
    vec3 mul = gl_FrontFacing ? vMul : vMulBack;
#else
    vec3 mul = vMul;
#endif
#ifdef WALL
    float fog = clamp((distance(vWorldPos, uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    fragColor = vec4(mix(t.rgb * mul, uFogColor, fog), 1.0);
#else
    fragColor = vec4(t.rgb * mul + vAdd, 1.0);
#endif
#else
    fragColor = t * uColor;
#endif
}
)";

} // namespace pf::shaders
