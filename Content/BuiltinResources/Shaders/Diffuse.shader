Shader "Diffuse" {
Properties {
 _Color ("Main Color", Color) = (1,1,1,1)
 _MainTex ("Base (RGB)", 2D) = "white" {}
}
SubShader {
 Tags { "RenderType"="Opaque" }
 Pass {
  Tags { "LIGHTMODE"="Always" }
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
varying mediump vec2 uv;
void main() {
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying mediump vec2 uv;
void main() {
  gl_FragColor = texture2D(_MainTex, uv) * _Color;
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
Bind "texcoord" TexCoord0
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
varying mediump vec2 uv;
void main() {
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying mediump vec2 uv;
void main() {
  gl_FragColor = texture2D(_MainTex, uv) * _Color;
}
#endif"
}
}
Program "fp" {
SubProgram "gles " {
SetTexture 0 [_MainTex] 2D 0
"!!GLES"
}
SubProgram "gles3 " {
SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
}
}
 }
}
Fallback Off
}
