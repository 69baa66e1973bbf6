Shader "Hidden/Camera-DepthNormalTexture" {
SubShader {
 Tags { "RenderType"="Opaque" }
 Pass {
  Fog { Mode Off }
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec4 packed;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  highp vec3 n = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);
  highp float d = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
  packed = vec4(n.xy * 0.5 + 0.5, d, 1.0);
}
#endif
#ifdef FRAGMENT
varying highp vec4 packed;
void main() {
  // Normal xy in the first two channels, depth over far in the third.
  gl_FragColor = packed;
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec4 packed;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  highp vec3 n = normalize((glstate_matrix_invtrans_modelview0 * vec4(_glesNormal, 0.0)).xyz);
  highp float d = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
  packed = vec4(n.xy * 0.5 + 0.5, d, 1.0);
}
#endif
#ifdef FRAGMENT
varying highp vec4 packed;
void main() {
  // Normal xy in the first two channels, depth over far in the third.
  gl_FragColor = packed;
}
#endif"
}
SubProgram "metal " {
Bind "vertex" Vertex
Bind "normal" Normal
ConstBuffer "$Globals" 208
Matrix 0 [glstate_matrix_mvp]
Matrix 64 [glstate_matrix_modelview0]
Matrix 128 [glstate_matrix_invtrans_modelview0]
Vector 192 [_ProjectionParams]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 packed;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 glstate_matrix_modelview0;
  float4x4 glstate_matrix_invtrans_modelview0;
  float4 _ProjectionParams;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  float3 n = normalize((_mtl_u.glstate_matrix_invtrans_modelview0 * float4(_mtl_i._glesNormal, 0.0)).xyz);
  float d = -(_mtl_u.glstate_matrix_modelview0 * _mtl_i._glesVertex).z * _mtl_u._ProjectionParams.w;
  _mtl_o.packed = float4(n.xy * 0.5 + 0.5, d, 1.0);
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
  float4 packed;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = half4(_mtl_i.packed);
  return _mtl_o;
}
"
}
}
 }
}
Fallback Off
}
