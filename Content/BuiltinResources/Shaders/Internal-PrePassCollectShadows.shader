Shader "Hidden/Internal-PrePassCollectShadows" {
Properties {
 _ShadowMapTexture ("", 2D) = "" {}
}
SubShader {
 Pass {
  ZWrite Off ZTest Always Cull Off
Program "vp" {
SubProgram "gles " {
Keywords { "SHADOWS_DEPTH" }
Bind "vertex" Vertex
Bind "normal" Normal
Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
varying highp vec2 uv;
varying highp vec3 ray;
// r: the light's share (1 lit, 1 - strength shadowed); b and a: the view
// depth over the far distance, depthBytes, for the blur.
void main() {
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec4 world = _CameraToWorld * vec4(local, 1.0);
  highp vec4 coord = _World2Shadow * world;
  highp vec3 p = coord.xyz / coord.w;
  lowp float lit = float(p.z <= texture2D(_ShadowMapTexture, p.xy).r);
  lowp float shadow = mix(_LightShadowData.x, 1.0, lit);
  highp float d = clamp(depth * _ProjectionParams.w, 0.0, 1.0);
  highp float high = floor(d * 255.0) / 255.0;
  fragColor = vec4(shadow, 1.0, high, (d - high) * 255.0);
}
#endif"
}
SubProgram "gles " {
Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
Bind "vertex" Vertex
Bind "normal" Normal
Bind "texcoord" TexCoord0
"!!GLES
#extension GL_EXT_shadow_samplers : require
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
varying highp vec2 uv;
varying highp vec3 ray;
// r: the light's share (1 lit, 1 - strength shadowed); b and a: the view
// depth over the far distance, depthBytes, for the blur.
void main() {
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec4 world = _CameraToWorld * vec4(local, 1.0);
  highp vec4 coord = _World2Shadow * world;
  lowp float lit = shadow2DProjEXT(_ShadowMapTexture, coord);
  lowp float shadow = mix(_LightShadowData.x, 1.0, lit);
  highp float d = clamp(depth * _ProjectionParams.w, 0.0, 1.0);
  highp float high = floor(d * 255.0) / 255.0;
  fragColor = vec4(shadow, 1.0, high, (d - high) * 255.0);
}
#endif"
}
SubProgram "gles3 " {
Keywords { "SHADOWS_DEPTH" }
Bind "vertex" Vertex
Bind "normal" Normal
Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
varying highp vec2 uv;
varying highp vec3 ray;
// r: the light's share (1 lit, 1 - strength shadowed); b and a: the view
// depth over the far distance, depthBytes, for the blur.
void main() {
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec4 world = _CameraToWorld * vec4(local, 1.0);
  highp vec4 coord = _World2Shadow * world;
  highp vec3 p = coord.xyz / coord.w;
  lowp float lit = float(p.z <= texture2D(_ShadowMapTexture, p.xy).r);
  lowp float shadow = mix(_LightShadowData.x, 1.0, lit);
  highp float d = clamp(depth * _ProjectionParams.w, 0.0, 1.0);
  highp float high = floor(d * 255.0) / 255.0;
  fragColor = vec4(shadow, 1.0, high, (d - high) * 255.0);
}
#endif"
}
SubProgram "gles3 " {
Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
Bind "vertex" Vertex
Bind "normal" Normal
Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
varying highp vec3 ray;
void main() {
  uv = _glesMultiTexCoord0.xy;
  ray = _glesNormal;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
varying highp vec2 uv;
varying highp vec3 ray;
// r: the light's share (1 lit, 1 - strength shadowed); b and a: the view
// depth over the far distance, depthBytes, for the blur.
void main() {
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec4 world = _CameraToWorld * vec4(local, 1.0);
  highp vec4 coord = _World2Shadow * world;
  lowp float lit = textureProj(_ShadowMapTexture, coord);
  lowp float shadow = mix(_LightShadowData.x, 1.0, lit);
  highp float d = clamp(depth * _ProjectionParams.w, 0.0, 1.0);
  highp float high = floor(d * 255.0) / 255.0;
  fragColor = vec4(shadow, 1.0, high, (d - high) * 255.0);
}
#endif"
}
SubProgram "metal " {
Keywords { "SHADOWS_DEPTH" }
Bind "vertex" Vertex
Bind "normal" Normal
Bind "texcoord" TexCoord0
ConstBuffer "$Globals" 64
Matrix 0 [glstate_matrix_mvp]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 uv;
  float3 ray;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.uv = _mtl_i._glesMultiTexCoord0.xy;
  _mtl_o.ray = _mtl_i._glesNormal;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  return _mtl_o;
}
"
}
SubProgram "metal " {
Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
Bind "vertex" Vertex
Bind "normal" Normal
Bind "texcoord" TexCoord0
ConstBuffer "$Globals" 64
Matrix 0 [glstate_matrix_mvp]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
  float4 _glesMultiTexCoord0 [[attribute(2)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 uv;
  float3 ray;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.uv = _mtl_i._glesMultiTexCoord0.xy;
  _mtl_o.ray = _mtl_i._glesNormal;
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
Keywords { "SHADOWS_DEPTH" }
ConstBuffer "$Globals" 176
Vector 0 [_ZBufferParams]
Vector 16 [_ProjectionParams]
Matrix 32 [_CameraToWorld]
Matrix 96 [_World2Shadow]
Vector 160 [_LightShadowData]
SetTexture 0 [_CameraDepthTexture] 2D 0
SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 uv;
  float3 ray;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4 _ProjectionParams;
  float4x4 _CameraToWorld;
  float4x4 _World2Shadow;
  float4 _LightShadowData;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float depth = 1.0 /(_mtl_u._ZBufferParams.z * _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, _mtl_i.uv).r + _mtl_u._ZBufferParams.w);
  float3 local = _mtl_i.ray *(depth / _mtl_i.ray.z);
  float4 world = _mtl_u._CameraToWorld * float4(local, 1.0);
  float4 coord = _mtl_u._World2Shadow * world;
  float3 p = coord.xyz / coord.w;
  float lit = float(p.z <= _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture, p.xy).r);
  float shadow = mix(_mtl_u._LightShadowData.x, 1.0, lit);
  float d = clamp(depth * _mtl_u._ProjectionParams.w, 0.0, 1.0);
  float high = floor(d * 255.0) / 255.0;
  _mtl_o._glesFragData_0 = half4(float4(shadow, 1.0, high,(d - high) * 255.0));
  return _mtl_o;
}
"
}
SubProgram "metal " {
Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
ConstBuffer "$Globals" 176
Vector 0 [_ZBufferParams]
Vector 16 [_ProjectionParams]
Matrix 32 [_CameraToWorld]
Matrix 96 [_World2Shadow]
Vector 160 [_LightShadowData]
SetTexture 0 [_CameraDepthTexture] 2D 0
SetTexture 1 [_ShadowMapTexture] 2D 1
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 uv;
  float3 ray;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4 _ProjectionParams;
  float4x4 _CameraToWorld;
  float4x4 _World2Shadow;
  float4 _LightShadowData;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], depth2d<float> _ShadowMapTexture [[texture(1)]], sampler _mtlsmp__ShadowMapTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float depth = 1.0 /(_mtl_u._ZBufferParams.z * _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, _mtl_i.uv).r + _mtl_u._ZBufferParams.w);
  float3 local = _mtl_i.ray *(depth / _mtl_i.ray.z);
  float4 world = _mtl_u._CameraToWorld * float4(local, 1.0);
  float4 coord = _mtl_u._World2Shadow * world;
  float lit = _ShadowMapTexture.sample_compare(_mtlsmp__ShadowMapTexture, coord.xy / coord.w, coord.z / coord.w);
  float shadow = mix(_mtl_u._LightShadowData.x, 1.0, lit);
  float d = clamp(depth * _mtl_u._ProjectionParams.w, 0.0, 1.0);
  float high = floor(d * 255.0) / 255.0;
  _mtl_o._glesFragData_0 = half4(float4(shadow, 1.0, high,(d - high) * 255.0));
  return _mtl_o;
}
"
}
}
 }
}
Fallback Off
}
