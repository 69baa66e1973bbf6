Shader "Hidden/Internal-Clear" {
SubShader {
 Pass {
  ZTest Always Cull Off
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "color" Color
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 color;
void main() {
  color = _glesColor;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 color;
void main() {
  gl_FragColor = color;
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
Bind "color" Color
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 color;
void main() {
  color = _glesColor;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
varying lowp vec4 color;
void main() {
  gl_FragColor = color;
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
