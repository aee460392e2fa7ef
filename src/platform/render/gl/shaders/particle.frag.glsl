#version 300 es
precision highp float;
// A round sprite fading toward its rim, fogged like the meshes.
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorldPosition;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec4 uTint; // a full-screen veil of the interface folded in
uniform vec2 uFogRange;
out vec4 fragColor;
void main()
{
    float rim = 1.0 - smoothstep(0.5, 1.0, length(vCorner));
    if (rim <= 0.0)
        discard;
    float fog = clamp((length(vWorldPosition - uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4),
                      0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor.rgb, fog) * uTint.a + uTint.rgb, vColor.a * rim);
}
