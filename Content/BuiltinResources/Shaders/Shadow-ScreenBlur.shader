Shader "Hidden/Shadow-ScreenBlur" {
Properties {
 _MainTex ("Collected shadows", 2D) = "white" {}
 _BlurOffsets0 ("", Color) = (0,0,0,0)
 _BlurOffsets1 ("", Color) = (0,0,0,0)
 _BlurOffsets2 ("", Color) = (0,0,0,0)
 _BlurOffsets3 ("", Color) = (0,0,0,0)
 _BlurOffsets4 ("", Color) = (0,0,0,0)
 _BlurOffsets5 ("", Color) = (0,0,0,0)
 _BlurOffsets6 ("", Color) = (0,0,0,0)
 _BlurOffsets7 ("", Color) = (0,0,0,0)
}
SubShader {
 Pass {
  ZTest Always Cull Off ZWrite Off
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
// The collected texture: shadow in r, view depth over the far distance
// packed in b and a. Taps whose depth differs from the centre by more than
// 0.2 units are left out; the taps close in with distance by the fade.
uniform sampler2D _MainTex;
uniform highp vec4 ruvov_ShadowBlurParams;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
varying highp vec2 uv;
highp float Depth(highp vec4 c) { return dot(c.ba, vec2(1.0, 1.0 / 255.0)); }
void main() {
  highp vec4 centre = texture2D(_MainTex, uv);
  highp float depth = Depth(centre);
  highp float distance = depth * 0.2 / ruvov_ShadowBlurParams.x;
  highp float radius = 1.0 / (1.0 + distance * ruvov_ShadowBlurParams.y);
  highp float sum = centre.r;
  highp float weight = 1.0;
  highp vec2 o;
  highp vec4 c;
  o = _BlurOffsets0.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets1.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets2.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets3.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets4.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets5.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets6.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets7.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  gl_FragColor = vec4(sum / weight, centre.g, centre.b, centre.a);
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
varying highp vec2 uv;
void main() {
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
// The collected texture: shadow in r, view depth over the far distance
// packed in b and a. Taps whose depth differs from the centre by more than
// 0.2 units are left out; the taps close in with distance by the fade.
uniform sampler2D _MainTex;
uniform highp vec4 ruvov_ShadowBlurParams;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
varying highp vec2 uv;
highp float Depth(highp vec4 c) { return dot(c.ba, vec2(1.0, 1.0 / 255.0)); }
void main() {
  highp vec4 centre = texture2D(_MainTex, uv);
  highp float depth = Depth(centre);
  highp float distance = depth * 0.2 / ruvov_ShadowBlurParams.x;
  highp float radius = 1.0 / (1.0 + distance * ruvov_ShadowBlurParams.y);
  highp float sum = centre.r;
  highp float weight = 1.0;
  highp vec2 o;
  highp vec4 c;
  o = _BlurOffsets0.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets1.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets2.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets3.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets4.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets5.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets6.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  o = _BlurOffsets7.xy * radius;
  c = texture2D(_MainTex, uv + o);
  if (abs(Depth(c) - depth) < ruvov_ShadowBlurParams.x) { sum += c.r; weight += 1.0; }
  gl_FragColor = vec4(sum / weight, centre.g, centre.b, centre.a);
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
ConstBuffer "$Globals" 144
Vector 0 [ruvov_ShadowBlurParams]
Vector 16 [_BlurOffsets0]
Vector 32 [_BlurOffsets1]
Vector 48 [_BlurOffsets2]
Vector 64 [_BlurOffsets3]
Vector 80 [_BlurOffsets4]
Vector 96 [_BlurOffsets5]
Vector 112 [_BlurOffsets6]
Vector 128 [_BlurOffsets7]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float2 uv;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 ruvov_ShadowBlurParams;
  float4 _BlurOffsets0;
  float4 _BlurOffsets1;
  float4 _BlurOffsets2;
  float4 _BlurOffsets3;
  float4 _BlurOffsets4;
  float4 _BlurOffsets5;
  float4 _BlurOffsets6;
  float4 _BlurOffsets7;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _MainTex [[texture(0)]], sampler _mtlsmp__MainTex [[sampler(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  float4 centre = _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv);
  float depth =(dot((centre).ba, float2(1.0, 1.0 / 255.0)));
  float distance = depth * 0.2 / _mtl_u.ruvov_ShadowBlurParams.x;
  float radius = 1.0 /(1.0 + distance * _mtl_u.ruvov_ShadowBlurParams.y);
  float sum = centre.r;
  float weight = 1.0;
  float2 o;
  float4 c;
  o = _mtl_u._BlurOffsets0.xy * radius;
  c = _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv + o);
  if(abs((dot((c).ba, float2(1.0, 1.0 / 255.0))) - depth) < _mtl_u.ruvov_ShadowBlurParams.x) {
  sum += c.r;
  weight += 1.0;
  }
  o = _mtl_u._BlurOffsets1.xy * radius;
  c = _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv + o);
  if(abs((dot((c).ba, float2(1.0, 1.0 / 255.0))) - depth) < _mtl_u.ruvov_ShadowBlurParams.x) {
  sum += c.r;
  weight += 1.0;
  }
  o = _mtl_u._BlurOffsets2.xy * radius;
  c = _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv + o);
  if(abs((dot((c).ba, float2(1.0, 1.0 / 255.0))) - depth) < _mtl_u.ruvov_ShadowBlurParams.x) {
  sum += c.r;
  weight += 1.0;
  }
  o = _mtl_u._BlurOffsets3.xy * radius;
  c = _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv + o);
  if(abs((dot((c).ba, float2(1.0, 1.0 / 255.0))) - depth) < _mtl_u.ruvov_ShadowBlurParams.x) {
  sum += c.r;
  weight += 1.0;
  }
  o = _mtl_u._BlurOffsets4.xy * radius;
  c = _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv + o);
  if(abs((dot((c).ba, float2(1.0, 1.0 / 255.0))) - depth) < _mtl_u.ruvov_ShadowBlurParams.x) {
  sum += c.r;
  weight += 1.0;
  }
  o = _mtl_u._BlurOffsets5.xy * radius;
  c = _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv + o);
  if(abs((dot((c).ba, float2(1.0, 1.0 / 255.0))) - depth) < _mtl_u.ruvov_ShadowBlurParams.x) {
  sum += c.r;
  weight += 1.0;
  }
  o = _mtl_u._BlurOffsets6.xy * radius;
  c = _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv + o);
  if(abs((dot((c).ba, float2(1.0, 1.0 / 255.0))) - depth) < _mtl_u.ruvov_ShadowBlurParams.x) {
  sum += c.r;
  weight += 1.0;
  }
  o = _mtl_u._BlurOffsets7.xy * radius;
  c = _MainTex.sample(_mtlsmp__MainTex, _mtl_i.uv + o);
  if(abs((dot((c).ba, float2(1.0, 1.0 / 255.0))) - depth) < _mtl_u.ruvov_ShadowBlurParams.x) {
  sum += c.r;
  weight += 1.0;
  }
  _mtl_o._glesFragData_0 = half4(float4(sum / weight, centre.g, centre.b, centre.a));
  return _mtl_o;
}
"
}
}
 }
}
Fallback Off
}
