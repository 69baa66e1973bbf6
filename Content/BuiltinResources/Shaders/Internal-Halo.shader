Shader "Hidden/Internal-Halo" {
SubShader {
 Tags { "Queue"="Transparent" }
 Pass {
  ZWrite Off Cull Off
  Blend OneMinusDstColor One
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "color" Color
Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  color = _glesColor;
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  // 1 - r^2 from the centre to the rim, in the halo's colour weighted by its alpha.
  mediump vec2 d = uv * 2.0 - 1.0;
  gl_FragColor = color * (clamp(1.0 - dot(d, d), 0.0, 1.0) * color.a);
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
Bind "color" Color
Bind "texcoord" TexCoord0
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  color = _glesColor;
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  // 1 - r^2 from the centre to the rim, in the halo's colour weighted by its alpha.
  mediump vec2 d = uv * 2.0 - 1.0;
  gl_FragColor = color * (clamp(1.0 - dot(d, d), 0.0, 1.0) * color.a);
}
#endif"
}
}
Program "fp" {
SubProgram "gles " {
"!!GLES"
}
SubProgram "gles3 " {
"!!GLES3"
}
}
 }
}
Fallback Off
}
