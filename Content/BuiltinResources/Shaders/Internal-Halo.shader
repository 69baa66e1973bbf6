Shader "Hidden/Internal-Halo" {
SubShader {
 Tags { "Queue"="Transparent" }
 Pass {
  ZWrite Off Cull Off
  Blend OneMinusDstColor One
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
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  // 1 - r^2 from the centre to the rim, in the halo's colour weighted by its alpha.
  mediump vec2 d = uv * 2.0 - 1.0;
  gl_FragColor = color * (clamp(1.0 - dot(d, d), 0.0, 1.0) * color.a);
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
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  // 1 - r^2 from the centre to the rim, in the halo's colour weighted by its alpha.
  mediump vec2 d = uv * 2.0 - 1.0;
  gl_FragColor = color * (clamp(1.0 - dot(d, d), 0.0, 1.0) * color.a);
}
#endif"
}
SubProgram "metal " {
Bind "vertex" Vertex
Bind "color" Color
Bind "texcoord" TexCoord0
ConstBuffer "$Globals" 64
Matrix 0 [glstate_matrix_mvp]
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
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.color = _mtl_i._glesColor;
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
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 color;
  float2 uv;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 d = _mtl_i.uv * 2.0 - 1.0;
  _mtl_o._glesFragData_0 = half4(_mtl_i.color *(clamp(1.0 - dot(d, d), 0.0, 1.0) * _mtl_i.color.a));
  return _mtl_o;
}
"
}
}
 }
}
Fallback Off
}
