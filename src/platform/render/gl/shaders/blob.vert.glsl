#version 300 es
precision highp float;
// Blob shadows: a square laid flat on the surface round each spot, faded by the fog at its centre (the spots
// are small, so the fog is taken once per vertex).
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreRadius;
layout(location = 2) in vec4 aStrength;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
out vec2 vCorner;
out float vStrength;
void main()
{
    vec3 world = aCentreRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aCentreRadius.w;
    float fog = clamp((length(world - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    vCorner = aCorner;
    vStrength = aStrength.x * (1.0 - fog);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
