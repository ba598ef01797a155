// GLSL of the 3D pass and the shadow pass, in the subset shared by GLSL 3.30 core and ES 3.00.
#pragma once

namespace Engine::Runtime::SceneShaders {

// Locations 2 to 5 are the four columns of each instance's model matrix. Dividing the normal by
// the squared column lengths holds only while those columns are at right angles; a sheared matrix
// would bend the lighting. With scale (2,1,1), normal (1,1,0) becomes (0.25,1,0), then (0.5,1,0),
// leaning away from the stretched axis as it should. The 1e-8 floor keeps a flattened axis from
// dividing by zero. Shadow coordinates start from a point pushed out along the normal, so a face
// shadows itself less. With aParams.x at 1 the colour passes unlit and the sun adds nothing.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aParams;
layout(location = 8) in vec4 aVertexColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
#ifdef LIGHT_PER_VERTEX
uniform vec3 uTowardsSun;
uniform vec3 uFillDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
// The colour as lit by the sky and the fill (with its alpha), what the sun adds where it is not
// in shadow, where the point lies in the shadow map (the sun's view is orthographic, so this
// interpolates exactly) and where it lies from the eye: as few values as the pixels need.
out vec4 vShaded;
out vec3 vSunlit;
out vec3 vShadowCoord;
out vec3 vFromEye;
#else
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out float vEmission;
out vec4 vLight;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 linear = mat3(model);
    // The inverse transpose of rotation times scale, without inverting a matrix per vertex.
    vec3 squared = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                        dot(linear[2], linear[2]));
    vec3 normal = normalize(linear * (aNormal / max(squared, vec3(1e-8))));
    vec4 world = model * vec4(aPosition, 1.0);
    vec4 color = aColor * aVertexColor;
    vec4 light = uLightViewProjection * vec4(world.xyz + normal * uNormalOffset, 1.0);
#ifdef LIGHT_PER_VERTEX
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
    float fill = max(dot(normal, uFillDirection), 0.0) * 0.22;
    vec3 shaded = mix(color.rgb * (ambient + uSunColor * fill), color.rgb, aParams.x);
    vShaded = vec4(shaded, color.a);
    vSunlit = color.rgb * uSunColor * max(dot(normal, uTowardsSun), 0.0) * (1.0 - aParams.x);
    vShadowCoord = light.xyz / light.w * 0.5 + 0.5;
    vFromEye = world.xyz - uCameraPosition;
#else
    vNormal = normal;
    vWorld = world.xyz;
    vColor = color;
    vEmission = aParams.x;
    vLight = light;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Both stages must be built with the same LIGHT_PER_VERTEX choice, or their outs and ins no longer
// match. In SunVisible, uShadowTaps is the side of a square of lookups and has to be odd, or 0 for
// no shadows: 3 gives a reach of 1, 9 lookups and a division by 9. Points outside the shadow box
// count as lit, and the fade starts a tenth in, so at p.x = 0.05 a shadow has half strength. Fog
// goes on last, over emission too: at distance 100 and density 0.01 it covers 1 - exp(-1), about
// 63 percent.
inline constexpr const char* kLitFragment = R"(
uniform vec3 uTowardsSun;
uniform vec3 uFillDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowBias;
uniform int uShadowTaps;
out vec4 fragColor;

#ifdef LIGHT_PER_VERTEX
in vec4 vShaded;
in vec3 vSunlit;
in vec3 vShadowCoord;
in vec3 vFromEye;

// Light worked out at the corners: the faces of the town's boxes are flat, so only the shadow
// and the fog change across them. The shadow is a single filtered tap, looked up only where the
// sun reaches the face at all.
void main() {
    float sun = 1.0;
    vec3 p = vShadowCoord;
    bool sunward = vSunlit.r + vSunlit.g + vSunlit.b > 0.0;
    if (uShadowTaps > 0 && sunward && p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 &&
        p.z < 1.0) {
        vec2 edge = min(p.xy, 1.0 - p.xy);
        float fade = clamp(min(edge.x, edge.y) * 10.0, 0.0, 1.0);
        sun = mix(1.0, texture(uShadowMap, vec3(p.xy, p.z - uShadowBias)), fade);
    }
    vec3 color = vShaded.rgb + vSunlit * sun;
    float fog = 1.0 - exp(-dot(vFromEye, vFromEye) * (uFogDensity * uFogDensity));
    fragColor = vec4(mix(color, uFogColor, fog), vShaded.a);
}
#else
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in float vEmission;
in vec4 vLight;

float SunVisible() {
    if (uShadowTaps == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    int reach = uShadowTaps / 2;
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) {
            vec2 offset = vec2(float(x), float(y)) * uShadowTexel;
            lit += texture(uShadowMap, vec3(p.xy + offset, p.z - uShadowBias));
        }
    }
    float taps = float(uShadowTaps * uShadowTaps);
    // Fade shadows out at the edge of the shadow box instead of cutting them off.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 10.0, 0.0, 1.0);
    return mix(1.0, lit / taps, fade);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float facing = max(dot(n, uTowardsSun), 0.0);
    float sun = facing > 0.0 ? facing * SunVisible() : 0.0;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    // A weak fill from the side away from the sun, so that faces in shade still show their form.
    float fill = max(dot(n, uFillDirection), 0.0) * 0.22;
    vec3 lit = vColor.rgb * (ambient + uSunColor * (sun + fill));
    vec3 color = mix(lit, vColor.rgb, vEmission);
    vec3 fromEye = vWorld - uCameraPosition;
    float fog = 1.0 - exp(-dot(fromEye, fromEye) * (uFogDensity * uFogDensity));
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
#endif
)";

// The sky behind a view: one triangle over the whole viewport at the far plane, so that only the
// pixels nothing else covers pay for it. Each pixel looks along its direction: the gradient from
// horizon to zenith, the sun's glow and disc, and clouds on a layer high above the town.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Below the horizon up stays 0, so the gradient rests at uHorizon. The disc is full within about
// 2.0 degrees of the sun and gone by 2.6, the angles whose cosines are 0.9994 and 0.9990. The test
// on d.y keeps the division by it bounded, and the last smoothstep starts from the same 0.03, so
// clouds grow from nothing there instead of ending in a line. Cover moves the threshold: 0.5 gives
// smoothstep(0.5, 0.8), 1.0 gives smoothstep(0.0, 0.45). Clouds are mixed in after the sun and
// hide up to nine tenths of it.
inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDisc;
uniform vec3 uCloudColor;
uniform vec3 uTowardsSun;
uniform float uCloudCover;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    float up = max(d.y, 0.0);
    vec3 color = mix(uHorizon, uZenith, sqrt(up));
    float toSun = max(dot(d, uTowardsSun), 0.0);
    // The glow falls off with the twelfth power, multiplied out: cheaper than pow on every pixel.
    float toSun4 = toSun * toSun * toSun * toSun;
    float glow = toSun4 * toSun4 * toSun4;
    color += uSunDisc * (glow * 0.35 + smoothstep(0.9990, 0.9994, toSun));
    // Soft blobs on a flat layer: two crossed waves, warped so that they do not line up.
    if (d.y > 0.03 && uCloudCover > 0.0) {
        vec2 p = d.xz / d.y * 1.4;
        float n = sin(p.x + 1.7 * sin(p.y * 0.63)) * sin(p.y * 1.3 + 1.3 * sin(p.x * 0.71));
        n = n * 0.6 + 0.4 * sin(p.x * 2.3 - p.y * 1.9);
        float cloud = smoothstep(1.0 - uCloudCover, 1.15 - uCloudCover * 0.7, n * 0.5 + 0.5);
        cloud *= smoothstep(0.03, 0.25, d.y);
        color = mix(color, uCloudColor, cloud * 0.9);
    }
    fragColor = vec4(color, 1.0);
}
)";

// A 3D picture drawn smaller than the window, filtered up to fill it: one triangle over the
// whole window, so the software renderer's threads share the work as for any other draw.
inline constexpr const char* kPictureVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The smoothing comes from the linear filter set on the texture in WindowPicture::Prepare; this
// takes one sample per pixel. vUv reaches 2 at the triangle's far corners but runs from 0 to 1
// over the visible part. Alpha is forced to 1, so what blending left in the picture's alpha never
// reaches the window.
inline constexpr const char* kPictureFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

// Put before the lit shaders' sources for the cheaper lighting of the lowest quality.
inline constexpr const char* kLightPerVertex = "#define LIGHT_PER_VERTEX\n";

// The attribute locations are those of kLitVertex, with 1 left out because depth needs no normal,
// so one vertex layout can feed both programs. Position, model and light matrix must be combined
// as they are there, since the lit pass compares its own light depth with the one drawn here. The
// normal offset belongs to the lit side alone.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

// The depth that the lit shaders compare against is written by the rasteriser, so this colour
// carries no information. Nothing is discarded and no alpha is read: a translucent instance drawn
// with this program casts a full shadow.
inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace Engine::Runtime::SceneShaders
