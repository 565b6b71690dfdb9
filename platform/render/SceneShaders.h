#pragma once
// GLSL for everything the Renderer draws. One source, three variants:
// LIT (sun, sky, ambient and fog), UNLIT (colour times texture) and WALL (LIT
// with position-tiled texture coordinates, see Shading::WallTiled).
namespace pf::shaders {

inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;

uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec3 vObjectPos;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vObjectPos = aPosition;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec3 vObjectPos;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uCutoff;
uniform vec3 uSunDirection;
uniform vec4 uLight;      // ambient, sun, sky, wrap
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;        // start, end
uniform vec3 uScale;      // WallTiled "_Scale"
uniform float uTileSize;  // WallTiled "_TileSize".x

out vec4 fragColor;

vec2 SurfaceUv() {
#ifdef WALL
    // The face's own plane, found from how the position changes across the
    // pixel, so the wall needs no normals and no uv of its own.
    vec3 n = abs(cross(dFdx(vObjectPos), dFdy(vObjectPos)));
    vec3 p = vObjectPos / uScale;
    vec2 uv = (n.x >= n.y && n.x >= n.z) ? p.zy : (n.y >= n.z ? p.xz : p.xy);
    return uv / uTileSize;
#else
    return vUv;
#endif
}

void main() {
    vec4 c = texture(uTexture, SurfaceUv()) * uColor;
    if (c.a < uCutoff) discard;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Wrapped sun so faces turned away still differ, plus a sky term that
    // brightens upward faces: every side of a block reads distinctly.
    float sun = max((dot(n, uSunDirection) + uLight.w) / (1.0 + uLight.w), 0.0);
    float light = uLight.x + uLight.y * sun + uLight.z * (0.5 + 0.5 * n.y);
    c.rgb *= light;
    float fog = clamp((distance(vWorldPos, uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, fog);
    c.a = 1.0;
#endif
    fragColor = c;
}
)";

} // namespace pf::shaders
