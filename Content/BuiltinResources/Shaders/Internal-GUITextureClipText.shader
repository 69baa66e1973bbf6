Shader "Hidden/Internal-GUITextureClipText" {
Properties {
 _MainTex ("Texture", 2D) = "white" {}
 _Color ("Text Color", Color) = (1,1,1,1)
}
SubShader {
 Pass {
  ZTest Always Cull Off ZWrite Off Lighting Off
  Blend SrcAlpha OneMinusSrcAlpha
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
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
varying lowp vec4 color;
varying mediump vec2 uv;
varying highp vec2 clipUV;
void main() {
  color = _glesColor * _Color;
  uv = _glesMultiTexCoord0.xy;
  clipUV = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
varying lowp vec4 color;
varying mediump vec2 uv;
varying highp vec2 clipUV;
void main() {
  lowp float glyph = texture2D(_MainTex, uv).a;
  gl_FragColor = vec4(color.rgb, color.a * glyph * texture2D(_GUIClipTexture, clipUV).a);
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
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
varying lowp vec4 color;
varying mediump vec2 uv;
varying highp vec2 clipUV;
void main() {
  color = _glesColor * _Color;
  uv = _glesMultiTexCoord0.xy;
  clipUV = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
varying lowp vec4 color;
varying mediump vec2 uv;
varying highp vec2 clipUV;
void main() {
  lowp float glyph = texture2D(_MainTex, uv).a;
  gl_FragColor = vec4(color.rgb, color.a * glyph * texture2D(_GUIClipTexture, clipUV).a);
}
#endif"
}
SubProgram "metal " {
Bind "vertex" Vertex
Bind "color" Color
Bind "texcoord" TexCoord0
ConstBuffer "$Globals" 208
Matrix 0 [glstate_matrix_mvp]
Vector 64 [_Color]
Matrix 80 [glstate_matrix_modelview0]
Matrix 144 [_GUIClipTextureMatrix]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 color;
  float2 uv;
  float2 clipUV;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _Color;
  float4x4 glstate_matrix_modelview0;
  float4x4 _GUIClipTextureMatrix;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.color = _mtl_i._glesColor * _mtl_u._Color;
  _mtl_o.uv = _mtl_i._glesMultiTexCoord0.xy;
  _mtl_o.clipUV =(_mtl_u._GUIClipTextureMatrix *(_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex)).xy;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  return _mtl_o;
}
"
}
}
Program "fp" {
SubProgram "gles " {
"!!GLES"
}
SubProgram "gles3 " {
"!!GLES3"
}
SubProgram "metal " {
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 color;
  float2 uv;
  float2 clipUV;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]], texture2d<float> _GUIClipTexture [[texture(1)]], sampler _mtlsmp__GUIClipTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float glyph = _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv).a;
  _mtl_o._glesFragData_0 = half4(float4(_mtl_i.color.rgb, _mtl_i.color.a * glyph * _GUIClipTexture.sample(_mtlsmp__GUIClipTexture, _mtl_i.clipUV).a));
  return _mtl_o;
}
"
}
}
 }
}
Fallback Off
}
