#version 300 es
precision highp float;
// The mesh pass's fragment stage: the plain light (one directional light and ambient) or the finished
// look, then distance fog and the interface's full-screen veil.
// variant UNLIT 0 1
// variant HEMISPHERE 0 1
// variant RIM 0 1
// variant SURFACE_DETAIL 0 1
// variant SHADOWS 0 1
// variant SOFT_SHADOWS 0 1
// variant VERTEX_LIGHT 0 1
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in vec3 vLocal;
in vec3 vScale;
in vec4 vSurface;
in vec4 vLightSpace;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
// The finished look. Its switches are #defines, so each program holds only what it uses (a software
// rasteriser runs every branch of a shader, taken or not): the look's own (HEMISPHERE, RIM,
// SURFACE_DETAIL, SOFT_SHADOWS) and, per batch of instances, the dearest part, SHADOWS (the map's taps).
// The per-instance parts (pattern, box edges, rim) are read from each instance: one program more costs
// the software rasteriser megabytes of compiled code. With nothing on, the plain light above, unchanged.
#define PATTERN_IS(n) (abs(vSurface.x - float(n)) < 0.5)
#define BOX_EDGES_ON (vSurface.w > 0.5)
#define RIM_ON (vSurface.y > 0.5)
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uRimLight;
uniform vec3 uRimColor;
uniform float uTime;
uniform float uShadowTexel;
// A full-screen veil of the interface folded in: colour x uTint.a + uTint.rgb.
uniform vec4 uTint;
uniform highp sampler2DShadow uShadowMap;
out vec4 fragColor;
#if VERTEX_LIGHT
in vec3 vAmbientLight;
in vec3 vKeyLight;
in vec3 vRimLight;
#endif

#if SURFACE_DETAIL
float hash(vec3 p)
{
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float valueNoise(vec3 p)
{
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

// Procedural surface: 1 stripes, 2 noise, 3 hazard, 4 glow; boxes darken toward their edges.
vec3 surfaceColor(vec3 base)
{
    vec3 c = base;
    vec3 local = vLocal * vScale; // world-sized units across the object, so patterns keep their size
    if (PATTERN_IS(1))
    {
        float s = fract((local.x + abs(local.z)) * 0.45);
        c = mix(c, min(c * 1.35 + 0.1, vec3(1.0)), smoothstep(0.68, 0.72, s) * (1.0 - smoothstep(0.92, 0.96, s)));
    }
    else if (PATTERN_IS(2))
    {
        float n = valueNoise(vWorldPosition * 0.22) * 0.7 + valueNoise(vWorldPosition * 0.8) * 0.3;
        c *= 0.9 + 0.2 * n;
    }
    else if (PATTERN_IS(3))
    {
        float s = fract((local.x + local.y + local.z) * 1.2);
        c = mix(c, vec3(0.07, 0.05, 0.05), smoothstep(0.46, 0.5, s) * (1.0 - smoothstep(0.96, 1.0, s)));
    }
    if (BOX_EDGES_ON)
    {
        // On a face one axis sits at the surface; the distance to the nearest edge is the middle one.
        vec3 d = max((0.5 - abs(vLocal)) * vScale, vec3(0.0));
        float edge = d.x + d.y + d.z - min(d.x, min(d.y, d.z)) - max(d.x, max(d.y, d.z));
        c *= mix(0.6, 1.0, smoothstep(0.0, 0.35, edge));
    }
    return c;
}
#endif

#if SHADOWS
float shadowLight(vec3 n)
{
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float slope = 1.0 - max(dot(n, -uLightDirection), 0.0);
    float bias = 0.0008 + 0.002 * slope;
#if SOFT_SHADOWS
    float lit = 0.0;
    // Four filtered taps, each a 2x2 comparison: a soft edge about three texels wide.
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z - bias));
    return lit * 0.25;
#else
    // One filtered tap (a 2x2 comparison): the cheapest quality's narrower edge.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
#endif
}
#endif

void main()
{
    vec3 color = vColor.rgb;
#if !UNLIT && VERTEX_LIGHT
    // The light from the vertices; the surface, the shadow and the glow per pixel.
#if SURFACE_DETAIL
    color = surfaceColor(color);
#endif
#if SHADOWS
    float lit = mix(0.35, 1.0, shadowLight(normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0)));
#else
    float lit = 1.0;
#endif
    vec3 shaded = color * (vAmbientLight + vKeyLight * lit) + vRimLight;
#if SURFACE_DETAIL
    if (PATTERN_IS(4))
        shaded += color * 0.6 * (0.8 + 0.2 * sin(uTime * 3.0 + dot(vWorldPosition, vec3(0.2))));
#endif
    color = shaded;
#elif !UNLIT
    vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
#if !(HEMISPHERE || RIM || SURFACE_DETAIL || SHADOWS)
    color *= uAmbient + uLightColor * diffuse;
#else
#if SURFACE_DETAIL
    color = surfaceColor(color);
#endif
#if HEMISPHERE
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
#else
    vec3 ambient = uAmbient;
#endif
#if SHADOWS
    // A shadow keeps a third of the key light, so shaded floors stay readable.
    float lit = mix(0.35, 1.0, shadowLight(n));
#else
    float lit = 1.0;
#endif
    vec3 shaded = color * (ambient + uLightColor * diffuse * lit);
#if SURFACE_DETAIL
    if (PATTERN_IS(4))
    {
        // Glow: lit from inside, breathing slowly, so pads and fire read from far away.
        float pulse = 0.8 + 0.2 * sin(uTime * 3.0 + dot(vWorldPosition, vec3(0.2)));
        shaded += color * 0.6 * pulse;
    }
#endif
#if RIM
    if (RIM_ON)
    {
        vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
        float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0);
        shaded += uRimColor * rim * uRimLight;
    }
#endif
    color = shaded;
#endif
#endif
    float distanceToCamera = length(vWorldPosition - uCameraPosition);
    float fog = clamp((distanceToCamera - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor.rgb, fog) * uTint.a + uTint.rgb, vColor.a);
}
