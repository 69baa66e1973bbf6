/*
 * Holds the shader text that the tests compile, patch and compare. The first line of each string
 * is a stage header rather than Metal code; with its newline it is nine characters long, so adding
 * 9 to the pointer gives the bare source.
 */
#pragma once
// Small translated programs for tests: a vertex-coloured pair that writes
// the model-view-projection product and passes colour through.
namespace MetalTestPrograms
{
// The matrix is the sole member of buffer 0, hence at offset 0. Tests search for exact pieces of
// this text, so spacing matters.
inline constexpr const char kColorVertex[] = R"(metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float4 _glesColor [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  half4 xlv_COLOR;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.xlv_COLOR = half4(_mtl_i._glesColor);
  return _mtl_o;
}
)";

// The uniform colour multiplies the interpolated one, so a white _Color leaves the vertex colour
// unchanged.
inline constexpr const char kColorFragment[] = R"(metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  half4 xlv_COLOR;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _Color;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o._glesFragData_0 = _mtl_i.xlv_COLOR * half4(_mtl_u._Color);
  return _mtl_o;
}
)";
} // namespace MetalTestPrograms
