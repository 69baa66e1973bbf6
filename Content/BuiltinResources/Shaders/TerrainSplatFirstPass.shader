Shader "Nature/Terrain/Diffuse" {
Properties {
 _Control ("Control (RGBA)", 2D) = "red" {}
 _Splat3 ("Layer 3 (A)", 2D) = "white" {}
 _Splat2 ("Layer 2 (B)", 2D) = "white" {}
 _Splat1 ("Layer 1 (G)", 2D) = "white" {}
 _Splat0 ("Layer 0 (R)", 2D) = "white" {}
 _MainTex ("BaseMap (RGB)", 2D) = "white" {}
}
SubShader {
 Tags { "SplatCount"="4" "Queue"="Geometry-100" "RenderType"="Opaque" }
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
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
varying mediump vec2 uvControl;
varying mediump vec2 uv0;
varying mediump vec2 uv1;
varying mediump vec2 uv2;
varying mediump vec2 uv3;
void main() {
  uvControl = _glesMultiTexCoord0.xy;
  uv0 = _glesMultiTexCoord0.xy * _Splat0_ST.xy + _Splat0_ST.zw;
  uv1 = _glesMultiTexCoord0.xy * _Splat1_ST.xy + _Splat1_ST.zw;
  uv2 = _glesMultiTexCoord0.xy * _Splat2_ST.xy + _Splat2_ST.zw;
  uv3 = _glesMultiTexCoord0.xy * _Splat3_ST.xy + _Splat3_ST.zw;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
varying mediump vec2 uvControl;
varying mediump vec2 uv0;
varying mediump vec2 uv1;
varying mediump vec2 uv2;
varying mediump vec2 uv3;
void main() {
  lowp vec4 weights = texture2D(_Control, uvControl);
  lowp vec3 color = weights.r * texture2D(_Splat0, uv0).rgb;
  color += weights.g * texture2D(_Splat1, uv1).rgb;
  color += weights.b * texture2D(_Splat2, uv2).rgb;
  color += weights.a * texture2D(_Splat3, uv3).rgb;
  gl_FragColor = vec4(color, 1.0);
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
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
varying mediump vec2 uvControl;
varying mediump vec2 uv0;
varying mediump vec2 uv1;
varying mediump vec2 uv2;
varying mediump vec2 uv3;
void main() {
  uvControl = _glesMultiTexCoord0.xy;
  uv0 = _glesMultiTexCoord0.xy * _Splat0_ST.xy + _Splat0_ST.zw;
  uv1 = _glesMultiTexCoord0.xy * _Splat1_ST.xy + _Splat1_ST.zw;
  uv2 = _glesMultiTexCoord0.xy * _Splat2_ST.xy + _Splat2_ST.zw;
  uv3 = _glesMultiTexCoord0.xy * _Splat3_ST.xy + _Splat3_ST.zw;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
varying mediump vec2 uvControl;
varying mediump vec2 uv0;
varying mediump vec2 uv1;
varying mediump vec2 uv2;
varying mediump vec2 uv3;
void main() {
  lowp vec4 weights = texture2D(_Control, uvControl);
  lowp vec3 color = weights.r * texture2D(_Splat0, uv0).rgb;
  color += weights.g * texture2D(_Splat1, uv1).rgb;
  color += weights.b * texture2D(_Splat2, uv2).rgb;
  color += weights.a * texture2D(_Splat3, uv3).rgb;
  gl_FragColor = vec4(color, 1.0);
}
#endif"
}
SubProgram "metal " {
Bind "vertex" Vertex
Bind "texcoord" TexCoord0
ConstBuffer "$Globals" 128
Matrix 0 [glstate_matrix_mvp]
Vector 64 [_Splat0_ST]
Vector 80 [_Splat1_ST]
Vector 96 [_Splat2_ST]
Vector 112 [_Splat3_ST]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesMultiTexCoord0 [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 uvControl;
  float2 uv0;
  float2 uv1;
  float2 uv2;
  float2 uv3;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4 _Splat0_ST;
  float4 _Splat1_ST;
  float4 _Splat2_ST;
  float4 _Splat3_ST;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.uvControl = _mtl_i._glesMultiTexCoord0.xy;
  _mtl_o.uv0 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._Splat0_ST.xy + _mtl_u._Splat0_ST.zw;
  _mtl_o.uv1 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._Splat1_ST.xy + _mtl_u._Splat1_ST.zw;
  _mtl_o.uv2 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._Splat2_ST.xy + _mtl_u._Splat2_ST.zw;
  _mtl_o.uv3 = _mtl_i._glesMultiTexCoord0.xy * _mtl_u._Splat3_ST.xy + _mtl_u._Splat3_ST.zw;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  return _mtl_o;
}
"
}
}
Program "fp" {
SubProgram "gles " {
SetTexture 0 [_Control] 2D 0
SetTexture 1 [_Splat0] 2D 1
SetTexture 2 [_Splat1] 2D 2
SetTexture 3 [_Splat2] 2D 3
SetTexture 4 [_Splat3] 2D 4
"!!GLES"
}
SubProgram "gles3 " {
SetTexture 0 [_Control] 2D 0
SetTexture 1 [_Splat0] 2D 1
SetTexture 2 [_Splat1] 2D 2
SetTexture 3 [_Splat2] 2D 3
SetTexture 4 [_Splat3] 2D 4
"!!GLES3"
}
SubProgram "metal " {
SetTexture 0 [_Control] 2D 0
SetTexture 1 [_Splat0] 2D 1
SetTexture 2 [_Splat1] 2D 2
SetTexture 3 [_Splat2] 2D 3
SetTexture 4 [_Splat3] 2D 4
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 uvControl;
  float2 uv0;
  float2 uv1;
  float2 uv2;
  float2 uv3;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _Control [[texture(0)]], sampler _mtlsmp__Control [[sampler(0)]], texture2d<float> _Splat0 [[texture(1)]], sampler _mtlsmp__Splat0 [[sampler(1)]], texture2d<float> _Splat1 [[texture(2)]], sampler _mtlsmp__Splat1 [[sampler(2)]], texture2d<float> _Splat2 [[texture(3)]], sampler _mtlsmp__Splat2 [[sampler(3)]], texture2d<float> _Splat3 [[texture(4)]], sampler _mtlsmp__Splat3 [[sampler(4)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 weights = _Control.sample(_mtlsmp__Control, _mtl_i.uvControl);
  float3 color = weights.r * _Splat0.sample(_mtlsmp__Splat0, _mtl_i.uv0).rgb;
  color += weights.g * _Splat1.sample(_mtlsmp__Splat1, _mtl_i.uv1).rgb;
  color += weights.b * _Splat2.sample(_mtlsmp__Splat2, _mtl_i.uv2).rgb;
  color += weights.a * _Splat3.sample(_mtlsmp__Splat3, _mtl_i.uv3).rgb;
  _mtl_o._glesFragData_0 = half4(float4(color, 1.0));
  return _mtl_o;
}
"
}
}
 }
}
Dependency "AddPassShader" = "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"
Dependency "BaseMapShader" = "Diffuse"
Fallback Off
}
