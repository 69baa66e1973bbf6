Shader "Hidden/InternalErrorShader" {
SubShader {
 Pass {
  ZTest LEqual ZWrite On Cull Back
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main() {
  gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0);
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main() {
  gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0);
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
