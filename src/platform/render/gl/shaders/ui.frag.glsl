#version 300 es
precision highp float;
// One interface shape: 0 rectangle, 1 rounded rectangle, 2 circle, 3 ring, 4 glyph from the atlas.
// variant SHAPE 0 1 2 3 4
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec2 vHalfSize;
flat in vec4 vParams;
uniform sampler2D uAtlas;
out vec4 fragColor;
// Share of a pixel inside a shape, from the signed distance (pixels) of its centre to the edge.
float coverage(float d)
{
    return clamp(0.5 - d, 0.0, 1.0);
}
// SHAPE is a #define: one program per shape, as a software rasteriser runs every branch of a shader.
void main()
{
    float radius = min(vHalfSize.x, vHalfSize.y);
    float alpha = 1.0;
#if SHAPE == 1
    vec2 q = abs(vLocal) - vHalfSize + vParams.y;
    alpha = coverage(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.y);
#elif SHAPE == 2
    alpha = coverage(length(vLocal) - radius);
#elif SHAPE == 3
    alpha = coverage(abs(length(vLocal) - (radius - 0.5 * vParams.z)) - 0.5 * vParams.z);
#elif SHAPE == 4
    alpha = texture(uAtlas, vUv).r;
#endif
#if SHAPE != 0
    if (alpha <= 0.0)
        discard;
#endif
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
