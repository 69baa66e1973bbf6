Shader "Hidden/Internal-Flare" {
Properties {
 _FlareTexture ("Flare", 2D) = "black" {}
}
SubShader {
 Pass {
  ZTest Always Cull Off ZWrite Off
  Blend One One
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
uniform sampler2D _FlareTexture;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  // Added over the image: the texture tinted by the element colour.
  gl_FragColor = texture2D(_FlareTexture, uv) * color;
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
uniform sampler2D _FlareTexture;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  // Added over the image: the texture tinted by the element colour.
  gl_FragColor = texture2D(_FlareTexture, uv) * color;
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
