Shader "Hidden/Camera-DepthTexture" {
SubShader {
 Tags { "RenderType"="Opaque" }
 Pass {
  Fog { Mode Off }
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp float depth;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  depth = gl_Position.z / gl_Position.w * 0.5 + 0.5;
}
#endif
#ifdef FRAGMENT
varying highp float depth;
void main() {
  gl_FragColor = vec4(depth, depth, depth, 1.0);
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp float depth;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  depth = gl_Position.z / gl_Position.w * 0.5 + 0.5;
}
#endif
#ifdef FRAGMENT
varying highp float depth;
void main() {
  gl_FragColor = vec4(depth, depth, depth, 1.0);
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
