#version 300 es
precision highp float;
// The mesh pass's vertex stage: one primitive vertex of one instance (model matrix, colour and surface
// from the instance's attributes) into the world, the view and, for receivers, the light's map.
// With VERTEX_LIGHT the look's light (ambient, the key light before shadow, the rim) is worked out here, per
// vertex, and the fragment stage keeps the patterns, the shadow tap and fog per pixel.
// variant OUTLINE 0 1
// variant SHADOWS 0 1
// variant VERTEX_LIGHT 0 1
// variant HEMISPHERE 0 1
// variant RIM 0 1
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aOutlineNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aSurface;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uOutlineWidth;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec3 vLocal;
out vec3 vScale;
out vec4 vSurface;
out vec4 vLightSpace;
#if VERTEX_LIGHT
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uRimLight;
uniform vec3 uRimColor;
out vec3 vAmbientLight; // ambient at the vertex
out vec3 vKeyLight;     // the key light's diffuse share, before any shadow
out vec3 vRimLight;     // the rim, on rim-lit instances
#endif
void main()
{
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 m = mat3(model);
    // Normals go through the inverse transpose; for rotation times scale that is m * n / scale^2.
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 inverseScale2 = 1.0 / max(scale2, vec3(1e-12));
    vec3 normal = normalize(m * (aNormal * inverseScale2));
    vec4 world = model * vec4(aPosition, 1.0);
#if OUTLINE
    // Push along the shared (crack-free) normal far enough that each face moves out by the width.
    vec3 pushed = normalize(m * (aOutlineNormal * inverseScale2));
    world.xyz += pushed * (uOutlineWidth / max(dot(pushed, normal), 0.3));
#endif
    vWorldPosition = world.xyz;
    vNormal = normal;
    vColor = aColor;
    vLocal = aPosition;
    vScale = sqrt(scale2);
    vSurface = aSurface;
#if SHADOWS
    vLightSpace = uLightViewProjection * world;
#else
    vLightSpace = vec4(0.0);
#endif
#if VERTEX_LIGHT
    // A two-sided plane (aSurface.z) is lit on the side the camera sees.
    vec3 n = normal;
    if (aSurface.z > 0.5 && dot(n, uCameraPosition - world.xyz) < 0.0)
        n = -n;
#if HEMISPHERE
    vAmbientLight = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
#else
    vAmbientLight = uAmbient;
#endif
    vKeyLight = uLightColor * max(dot(n, -uLightDirection), 0.0);
    vRimLight = vec3(0.0);
#if RIM
    if (aSurface.y > 0.5)
    {
        vec3 toCamera = normalize(uCameraPosition - world.xyz);
        vRimLight = uRimColor * (pow(1.0 - max(dot(n, toCamera), 0.0), 3.0) * uRimLight);
    }
#endif
#endif
    gl_Position = uViewProjection * world;
}
