Shader "Hidden/Nature/Soft Occlusion Rendertex" {
Properties {
 _Color ("Main Color", Color) = (1,1,1,1)
 _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
 _HalfOverCutoff ("Half over cut-off", Float) = 1
}
SubShader {
 Tags { "RenderType"="TreeOpaque" }
 Pass {
  Tags { "LIGHTMODE"="Always" }
  ZWrite On ZTest LEqual Cull Off
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "normal" Normal
Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _TerrainEngineBendTree;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
varying lowp vec4 light;
varying mediump vec2 uv;
void main() {
  gl_Position = glstate_matrix_mvp * (_TerrainEngineBendTree * _glesVertex);
  // Lit from above and in front, so that the picture reads at any angle.
  highp vec3 normal = normalize(_glesNormal);
  lowp float lit = 0.6 + 0.4 * max(dot(normal, normalize(vec3(0.3, 1.0, -0.4))), 0.0);
  light = vec4(_Color.rgb * lit, _Color.a);
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _HalfOverCutoff;
varying lowp vec4 light;
varying mediump vec2 uv;
void main() {
  lowp vec4 color = texture2D(_MainTex, uv) * light;
  // Alpha scaled so that the cut-off lands on one half, where billboards cut.
  if (color.a * _HalfOverCutoff < 0.5)
    discard;
  gl_FragColor = vec4(color.rgb, 1.0);
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
Bind "normal" Normal
Bind "texcoord" TexCoord0
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _TerrainEngineBendTree;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
varying lowp vec4 light;
varying mediump vec2 uv;
void main() {
  gl_Position = glstate_matrix_mvp * (_TerrainEngineBendTree * _glesVertex);
  // Lit from above and in front, so that the picture reads at any angle.
  highp vec3 normal = normalize(_glesNormal);
  lowp float lit = 0.6 + 0.4 * max(dot(normal, normalize(vec3(0.3, 1.0, -0.4))), 0.0);
  light = vec4(_Color.rgb * lit, _Color.a);
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _HalfOverCutoff;
varying lowp vec4 light;
varying mediump vec2 uv;
void main() {
  lowp vec4 color = texture2D(_MainTex, uv) * light;
  // Alpha scaled so that the cut-off lands on one half, where billboards cut.
  if (color.a * _HalfOverCutoff < 0.5)
    discard;
  gl_FragColor = vec4(color.rgb, 1.0);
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
