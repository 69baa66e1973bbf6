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
uniform sampler2D _HaloFalloff;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  // The radial falloff in the halo's colour, weighted by its alpha.
  gl_FragColor = color * (texture2D(_HaloFalloff, uv).a * color.a);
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
uniform sampler2D _HaloFalloff;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  // The radial falloff in the halo's colour, weighted by its alpha.
  gl_FragColor = color * (texture2D(_HaloFalloff, uv).a * color.a);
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
