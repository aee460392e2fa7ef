#version 300 es
precision highp float;
// The depth map keeps depth alone; the colour written is never read.
out vec4 fragColor;
void main()
{
    fragColor = vec4(1.0);
}
