Shader "UI/Default" {
Properties {
 _MainTex ("Sprite Texture", 2D) = "white" {}
 _Color ("Tint", Color) = (1,1,1,1)
 _StencilComp ("Stencil Comparison", Float) = 8
 _Stencil ("Stencil ID", Float) = 0
 _StencilOp ("Stencil Operation", Float) = 0
 _StencilWriteMask ("Stencil Write Mask", Float) = 255
 _StencilReadMask ("Stencil Read Mask", Float) = 255
 _ColorMask ("Color Mask", Float) = 15
}
SubShader {
 Tags { "QUEUE"="Transparent" "IGNOREPROJECTOR"="true" "RenderType"="Transparent" }
 Pass {
  Tags { "QUEUE"="Transparent" "IGNOREPROJECTOR"="true" "RenderType"="Transparent" }
  ZTest [ruvov_GUIZTestMode]
  ZWrite Off
  Cull Off
  Stencil {
   Ref [_Stencil]
   ReadMask [_StencilReadMask]
   WriteMask [_StencilWriteMask]
   Comp [_StencilComp]
   Pass [_StencilOp]
  }
  Blend SrcAlpha OneMinusSrcAlpha
  ColorMask [_ColorMask]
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
uniform lowp vec4 _Color;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  color = _glesColor * _Color;
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  gl_FragColor = texture2D(_MainTex, uv) * color;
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
uniform lowp vec4 _Color;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  color = _glesColor * _Color;
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  gl_FragColor = texture2D(_MainTex, uv) * color;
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
