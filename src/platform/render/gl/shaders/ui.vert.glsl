#version 300 es
precision highp float;
// The interface's quads: screen pixels with the origin at the top left, one instance per shape or glyph.
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aParams;
uniform vec2 uScreenSize;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec2 vHalfSize;
flat out vec4 vParams;
void main()
{
    vec2 pixel = mix(aRect.xy, aRect.zw, aCorner);
    vHalfSize = 0.5 * (aRect.zw - aRect.xy);
    vLocal = pixel - 0.5 * (aRect.xy + aRect.zw);
    vUv = mix(aUv.xy, aUv.zw, aCorner);
    vColor = aColor;
    vParams = aParams;
    // Pixels with the origin at the top left to clip space with y up: the flip reverses the winding.
    gl_Position = vec4(pixel.x / uScreenSize.x * 2.0 - 1.0, 1.0 - pixel.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
