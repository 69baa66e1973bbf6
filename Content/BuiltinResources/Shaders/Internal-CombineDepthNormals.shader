Shader "Hidden/Internal-CombineDepthNormals" {
SubShader {
 Pass {
  ZWrite Off ZTest Always Cull Off
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
void main() {
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _WorldToCamera;
varying highp vec2 uv;
// x and y: the view-space normal, stereographic; z and w: the linear depth
// over the far distance, depthBytes. Far pixels keep the clear (0.5, 0.5, 1, 1).
void main() {
  highp float raw = texture2D(_CameraDepthTexture, uv).r;
  if (raw >= 1.0) { fragColor = vec4(0.5, 0.5, 1.0, 1.0); return; }
  highp float d = 1.0 / (_ZBufferParams.x * raw + _ZBufferParams.y);
  mediump vec3 world = texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0;
  mediump vec3 n = normalize(mat3(_WorldToCamera) * world);
  n.z = -n.z;
  mediump vec2 e = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depthBytes = fract(vec2(1.0, 255.0) * d);
  depthBytes.x -= depthBytes.y / 255.0;
  fragColor = vec4(e, depthBytes);
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
Bind "texcoord" TexCoord0
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 uv;
void main() {
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _WorldToCamera;
varying highp vec2 uv;
// x and y: the view-space normal, stereographic; z and w: the linear depth
// over the far distance, depthBytes. Far pixels keep the clear (0.5, 0.5, 1, 1).
void main() {
  highp float raw = texture2D(_CameraDepthTexture, uv).r;
  if (raw >= 1.0) { fragColor = vec4(0.5, 0.5, 1.0, 1.0); return; }
  highp float d = 1.0 / (_ZBufferParams.x * raw + _ZBufferParams.y);
  mediump vec3 world = texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0;
  mediump vec3 n = normalize(mat3(_WorldToCamera) * world);
  n.z = -n.z;
  mediump vec2 e = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depthBytes = fract(vec2(1.0, 255.0) * d);
  depthBytes.x -= depthBytes.y / 255.0;
  fragColor = vec4(e, depthBytes);
}
#endif"
}
SubProgram "metal " {
Bind "vertex" Vertex
Bind "texcoord" TexCoord0
ConstBuffer "$Globals" 64
Matrix 0 [glstate_matrix_mvp]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesMultiTexCoord0 [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float2 uv;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.uv = _mtl_i._glesMultiTexCoord0.xy;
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
ConstBuffer "$Globals" 80
Vector 0 [_ZBufferParams]
Matrix 16 [_WorldToCamera]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 fragColor;
  float2 uv;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4x4 _WorldToCamera;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]])
{
  xlatMtlShaderOutput _mtl_o;
  float raw = _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, _mtl_i.uv).r;
  if(raw >= 1.0) {
  _mtl_o._glesFragData_0 = half4(float4(0.5, 0.5, 1.0, 1.0));
  return _mtl_o;
  }
  float d = 1.0 /(_mtl_u._ZBufferParams.x * raw + _mtl_u._ZBufferParams.y);
  float3 world = _CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture, _mtl_i.uv).rgb * 2.0 - 1.0;
  float3 n = normalize(float3x3(_mtl_u._WorldToCamera) * world);
  n.z = - n.z;
  float2 e = n.xy /(n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  float2 depthBytes = fract(float2(1.0, 255.0) * d);
  depthBytes.x -= depthBytes.y / 255.0;
  _mtl_o._glesFragData_0 = half4(float4(e, depthBytes));
  return _mtl_o;
}
"
}
}
 }
}
Fallback Off
}
