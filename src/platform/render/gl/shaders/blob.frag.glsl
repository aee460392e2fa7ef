#version 300 es
precision highp float;
// Blob shadows: darkest at the centre, fading to nothing at the rim. Blended over the scene, the colour
// is the interface veil's added part, so a veiled frame darkens exactly as if the shadow were drawn under it.
in vec2 vCorner;
in float vStrength;
uniform vec3 uTintAdded;
out vec4 fragColor;
void main()
{
    float falloff = max(1.0 - dot(vCorner, vCorner), 0.0);
    fragColor = vec4(uTintAdded, vStrength * falloff * falloff);
}
