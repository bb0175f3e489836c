// Every shader of the renderer, written once for GLSL 3.30 core and GLSL ES 3.00 (the version
// line comes from gl::program).
#include "engine/platform/shaders.h"

namespace eng::shaders {

// Places one instance of a mesh: locations 3 to 6 carry the four columns of its model matrix, and
// iUVST holds the texture scale in xy and the offset in zw. An iEmission.w above 0.5 switches to
// world mapping: with a scale of 0.25 and no offset, a wall facing x at z = 8, y = 2 gets UV (2,
// 0.5), while near-level faces take one fixed texel.
const char* const kLitVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iUVST;
uniform mat4 uViewProj;
uniform mat4 uLightVP;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vEmission;
out vec4 vShadow;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 w = model * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vShadow = uLightVP * w;
    vNormal = mat3(model) * aNormal;
    vUV = aUV * iUVST.xy + iUVST.zw;
    if (iEmission.w > 0.5) {
        // Mapped by world position: along the wall and up, in texture tiles per metre.
        vec3 n = abs(normalize(vNormal));
        vUV = n.y > 0.7 ? vec2(0.02) : vec2(n.x > n.z ? w.z : w.x, w.y) * iUVST.xy + iUVST.zw;
    }
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProj * w;
}
)";

// Colour is texture times tint, then light, then emission, then fog, so emission ignores shadows
// but still fades with distance. The depth bias grows on slanted faces, from 1 times uShadowBias
// facing the sun to 3 times at grazing angles, or a face would shadow itself. Faces turned from
// the sun skip the map because their diffuse part is zero anyway. Fog follows 1 - exp(-density *
// distance): density 0.01 at 100 units gives about 0.63.
const char* const kLitFS = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vEmission;
in vec4 vShadow;
uniform sampler2D uTex;
uniform highp sampler2DShadow uShadowMap;
uniform int uShadowOn;
uniform float uShadowTexel;
uniform float uShadowBias;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uProjected;
uniform mat4 uTexVP;
out vec4 fragColor;
// 1 in sunlight, down to 0 in the sun's shadow; four filtered taps soften the edge, and the
// shadow fades out towards the border of the shadowed square.
float sunlight(float slope) {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    vec2 edge = min(p.xy, 1.0 - p.xy);
    if (min(edge.x, edge.y) <= 0.0 || p.z >= 1.0) return 1.0;
    float z = p.z - uShadowBias * (1.0 + 2.0 * slope);
    float t = uShadowTexel * 0.75;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-t, -t), z)) + texture(uShadowMap, vec3(p.xy + vec2(t, -t), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-t, t), z)) + texture(uShadowMap, vec3(p.xy + vec2(t, t), z));
    return mix(1.0, lit * 0.25, smoothstep(0.0, 0.08, min(edge.x, edge.y)));
}
// The main texture where this point lands in the picture its camera drew; nothing outside
// that picture or behind its camera.
vec4 projected() {
    vec4 p = uTexVP * vec4(vWorld, 1.0);
    if (p.w <= 0.0) return vec4(0.0);
    vec2 uv = p.xy / p.w * 0.5 + 0.5;
    vec2 edge = min(uv, 1.0 - uv);
    float inside = smoothstep(0.0, 0.04, min(edge.x, edge.y));
    return vec4(texture(uTex, uv).rgb * inside, inside);
}
void main() {
    vec4 c = (uProjected == 1 ? projected() : texture(uTex, vUV)) * vColor;
    vec3 rgb = c.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float facing = dot(n, -uLightDir);
        float sun = facing > 0.0 ? sunlight(1.0 - facing) : 1.0;
        float diffuse = max(facing, 0.0) * sun;
        // Sky light from above, bounce light from below: faces turned away keep their shape.
        vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
        vec3 toEye = normalize(uCamPos - vWorld);
        float shine = pow(max(dot(reflect(uLightDir, n), toEye), 0.0), 24.0) * 0.08 * sun;
        rgb = rgb * (ambient + uLightColor * diffuse) + uLightColor * shine;
    }
    rgb += vEmission;
    float fog = 1.0 - exp(-uFogDensity * length(vWorld - uCamPos));
    rgb = mix(rgb, uFogColor, clamp(fog, 0.0, 1.0));
    fragColor = vec4(rgb, c.a);
}
)";

// Depth from the sun for the shadow map: only positions matter.
const char* const kShadowVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightVP;
void main() {
    gl_Position = uLightVP * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
}
)";

// The depth that rasterising writes is the whole result, yet GLSL ES programs still need a
// fragment stage to link.
const char* const kShadowFS = R"(
void main() {}
)";

// Corners arrive already in clip space, so no camera matrix is needed; the fragment stage rebuilds
// the view ray from vNdc. Depth comes out as exactly 1, so a strict "less" test would reject the
// sky against a buffer cleared to 1.
const char* const kSkyVS = R"(
layout(location = 0) in vec2 aPos;
out vec2 vNdc;
void main() {
    vNdc = aPos;
    // On the far plane: drawn after the scene, only pixels nothing covers are shaded.
    gl_Position = vec4(aPos, 1.0, 1.0);
}
)";

// Builds a view ray from the camera's axes and the half-angle tangents in uTan, then colours it by
// height. The sun is tested with the ray from before uRotation, so turning the sky moves the
// clouds but not the sun. Adding 0.12 to y keeps the cloud plane's division finite at the horizon,
// where the clouds also fade out. Below it, the ground colour is reached in full at y = -0.25.
const char* const kSkyFS = R"(
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTan;
uniform mat4 uRotation;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uTint;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
void main() {
    vec3 dir = normalize(uForward + uRight * vNdc.x * uTan.x + uUp * vNdc.y * uTan.y);
    vec3 sunDir = dir;
    dir = normalize((uRotation * vec4(dir, 0.0)).xyz);
    float y = dir.y;
    vec3 c;
    if (y >= 0.0) {
        c = mix(uHorizon, uTop, pow(y, 0.55));
        // Soft clouds on a plane above; the rotation matrix turns them with the sky.
        vec2 uv = dir.xz / (y + 0.12) * 1.6;
        float n = noise(uv) * 0.68 + noise(uv * 2.7) * 0.32;
        float cloud = smoothstep(0.56, 0.82, n) * smoothstep(0.0, 0.25, y);
        c = mix(c, vec3(1.0), cloud * 0.75);
    } else {
        c = mix(uHorizon, uGround, pow(min(-y * 4.0, 1.0), 0.7));
    }
    float s = dot(sunDir, -uSunDir);
    c += uSunColor * (smoothstep(1.0 - uSunSize * 0.05, 1.0 - uSunSize * 0.02, s) + pow(max(s, 0.0), 48.0) * 0.25);
    fragColor = vec4(c * uTint, 1.0);
}
)";

// Maps pixels to clip space with the origin at the bottom left and y upwards: on a 1920 wide
// screen x = 0 becomes -1 and x = 960 becomes 0. The other values pass through for the shape
// tests.
const char* const kInterfaceVS = R"(
layout(location = 0) in vec4 aPosUV;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aParams;
layout(location = 4) in vec2 aFill;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out vec4 vShape;
out vec4 vParams;
out float vFill;
void main() {
    vUV = aPosUV.zw;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    vFill = aFill.x;
    gl_Position = vec4(aPosUV.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program draws panels, pictures and text, so they can share a draw call. vParams holds corner
// radius, edge softness, mode (1 text, 2 picture, otherwise plain) and fill method. Fill 1 grows
// from the left, 2 from the bottom, others clockwise from the top: at half-width 50, x = -25 gives
// t = 0.25, kept when the fill is at least that. sdRound is negative inside, and with softness 1
// coverage runs from 1 at -0.5 to 0 at +0.5.
const char* const kInterfaceFS = R"(
in vec2 vUV;
in vec4 vColor;
in vec4 vShape;
in vec4 vParams;
in float vFill;
uniform sampler2D uFont;
uniform sampler2D uSprite;
out vec4 fragColor;
float sdRound(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
bool filled() {
    int method = int(vParams.w + 0.5);
    if (method == 0) return true;
    vec2 p = vShape.xy;
    vec2 h = max(vShape.zw, vec2(1e-4));
    float t;
    if (method == 1) t = (p.x + h.x) / (2.0 * h.x);
    else if (method == 2) t = (p.y + h.y) / (2.0 * h.y);
    else {
        float a = atan(p.x, p.y);  // from the top, clockwise
        if (a < 0.0) a += 6.2831853;
        t = a / 6.2831853;
    }
    return t <= vFill;
}
void main() {
    if (!filled()) discard;
    int mode = int(vParams.z + 0.5);
    if (mode == 1) {
        float d = texture(uFont, vUV).r;
        float w = max(fwidth(d), 1e-4) * 0.75 * vParams.y;
        float a = smoothstep(0.70588 - w, 0.70588 + w, d);
        fragColor = vec4(vColor.rgb, vColor.a * a);
        return;
    }
    vec4 c = vColor;
    if (mode == 2) c *= texture(uSprite, vUV);
    float d = sdRound(vShape.xy, vShape.zw, vParams.x);
    float aa = clamp(0.5 - d / max(vParams.y, 1e-3), 0.0, 1.0);
    fragColor = vec4(c.rgb, c.a * aa);
}
)";

// The entries point at string literals, so they stay valid after the returned list is gone.
std::vector<Source> all() {
    return {{"lit", kLitVS, kLitFS},
            {"shadow", kShadowVS, kShadowFS},
            {"sky", kSkyVS, kSkyFS},
            {"interface", kInterfaceVS, kInterfaceFS}};
}

}  // namespace eng::shaders
