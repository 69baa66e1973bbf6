Shader "Hidden/TerrainEngine/Details/Vertexlit" {
Properties {
 _MainTex ("Main Texture", 2D) = "white" {}
 _Cutoff ("Cutoff", Float) = 0.5
}
SubShader {
 Tags { "Queue"="Geometry+200" "RenderType"="Grass" }
 Pass {
  Tags { "LIGHTMODE"="Always" }
  ZWrite On ZTest LEqual Cull Off
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "normal" Normal
Bind "color" Color
Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
varying lowp vec4 color;
varying mediump vec2 uv;
lowp float lit(highp vec3 normal) {
  return 0.55 + 0.45 * max(dot(normalize(normal), normalize(vec3(0.3, 1.0, -0.4))), 0.0);
}
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  color = vec4(_glesColor.rgb * lit(_glesNormal), 1.0);
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  lowp vec4 texel = texture2D(_MainTex, uv) * color;
  if (texel.a < _Cutoff)
    discard;
  gl_FragColor = vec4(texel.rgb, 1.0);
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
Bind "normal" Normal
Bind "color" Color
Bind "texcoord" TexCoord0
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
varying lowp vec4 color;
varying mediump vec2 uv;
lowp float lit(highp vec3 normal) {
  return 0.55 + 0.45 * max(dot(normalize(normal), normalize(vec3(0.3, 1.0, -0.4))), 0.0);
}
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  color = vec4(_glesColor.rgb * lit(_glesNormal), 1.0);
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  lowp vec4 texel = texture2D(_MainTex, uv) * color;
  if (texel.a < _Cutoff)
    discard;
  gl_FragColor = vec4(texel.rgb, 1.0);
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
