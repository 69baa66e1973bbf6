Shader "Hidden/Camera-DepthNormalTexture" {
SubShader {
 Tags { "RenderType"="Opaque" }
 Pass {
  Fog { Mode Off }
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec4 packed;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  highp vec3 n = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);
  highp float d = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
  packed = vec4(n.xy * 0.5 + 0.5, d, 1.0);
}
#endif
#ifdef FRAGMENT
varying highp vec4 packed;
void main() {
  // Normal xy in the first two channels, depth over far in the third.
  gl_FragColor = packed;
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec4 packed;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  highp vec3 n = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);
  highp float d = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
  packed = vec4(n.xy * 0.5 + 0.5, d, 1.0);
}
#endif
#ifdef FRAGMENT
varying highp vec4 packed;
void main() {
  // Normal xy in the first two channels, depth over far in the third.
  gl_FragColor = packed;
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
