Shader "Hidden/Camera-DepthTexture" {
SubShader {
 Tags { "RenderType"="Opaque" }
 Pass {
  Fog { Mode Off }
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp float depth;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  depth = gl_Position.z / gl_Position.w * 0.5 + 0.5;
}
#endif
#ifdef FRAGMENT
varying highp float depth;
void main() {
  gl_FragColor = vec4(depth, depth, depth, 1.0);
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp float depth;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  depth = gl_Position.z / gl_Position.w * 0.5 + 0.5;
}
#endif
#ifdef FRAGMENT
varying highp float depth;
void main() {
  gl_FragColor = vec4(depth, depth, depth, 1.0);
}
#endif"
}
SubProgram "metal " {
Bind "vertex" Vertex
ConstBuffer "$Globals" 64
Matrix 0 [glstate_matrix_mvp]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float depth;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.depth = _mtl_o.gl_Position.z / _mtl_o.gl_Position.w * 0.5 + 0.5;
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
  float depth;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = half4(float4(_mtl_i.depth, _mtl_i.depth, _mtl_i.depth, 1.0));
  return _mtl_o;
}
"
}
}
 }
}
Fallback Off
}
