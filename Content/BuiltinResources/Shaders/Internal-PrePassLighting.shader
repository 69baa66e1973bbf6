Shader "Hidden/Internal-PrePassLighting" {
Properties {
 _LightTexture0 ("", 2D) = "" {}
 _LightTextureB0 ("", 2D) = "" {}
 _ShadowMapTexture ("", 2D) = "" {}
}
SubShader {
// Pass 0: LDR, multiplied in as 2^-light
 Pass {
  ZWrite Off
  Blend DstColor Zero
Program "vp" {
SubProgram "gles " {
Keywords { "POINT" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  lowp float atten = Falloff(dot(toLight, toLight) * _LightPos.w);
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(exp2(-light), 1.0);
}
#endif"
}
SubProgram "gles " {
Keywords { "SPOT" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  lowp float atten = float(lc.w < 0.0) * texture2D(_LightTexture0, lc.xy / lc.w).a *
                     Falloff(dot(toLight, toLight) * _LightPos.w);
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(exp2(-light), 1.0);
}
#endif"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  lowp float atten = 1.0;
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(exp2(-light), 1.0);
}
#endif"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  lowp float atten = 1.0;
  atten *= texture2D(_ShadowMapTexture, uv).r;
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(exp2(-light), 1.0);
}
#endif"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "SHADOWS_NATIVE" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  lowp float atten = 1.0;
  atten *= texture2D(_ShadowMapTexture, uv).r;
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(exp2(-light), 1.0);
}
#endif"
}
SubProgram "gles3 " {
Keywords { "POINT" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  lowp float atten = Falloff(dot(toLight, toLight) * _LightPos.w);
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(exp2(-light), 1.0);
}
#endif"
}
SubProgram "metal " {
Keywords { "POINT" }
Bind "vertex" Vertex
Bind "normal" Normal
ConstBuffer "$Globals" 208
Matrix 0 [glstate_matrix_mvp]
Matrix 64 [_Object2World]
Matrix 128 [_WorldToCamera]
Float 192 [_LightAsQuad]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4x4 _WorldToCamera;
  float _LightAsQuad;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.screen = float4((_mtl_o.gl_Position.xy + _mtl_o.gl_Position.w) * 0.5, 0.0, _mtl_o.gl_Position.w);
  float3 volume =(_mtl_u._WorldToCamera *(_mtl_u._Object2World * _mtl_i._glesVertex)).xyz;
  _mtl_o.ray = mix(volume, _mtl_i._glesNormal, _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
}
SubProgram "gles3 " {
Keywords { "SPOT" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  lowp float atten = float(lc.w < 0.0) * texture2D(_LightTexture0, lc.xy / lc.w).a *
                     Falloff(dot(toLight, toLight) * _LightPos.w);
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(exp2(-light), 1.0);
}
#endif"
}
SubProgram "metal " {
Keywords { "SPOT" }
Bind "vertex" Vertex
Bind "normal" Normal
ConstBuffer "$Globals" 208
Matrix 0 [glstate_matrix_mvp]
Matrix 64 [_Object2World]
Matrix 128 [_WorldToCamera]
Float 192 [_LightAsQuad]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4x4 _WorldToCamera;
  float _LightAsQuad;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.screen = float4((_mtl_o.gl_Position.xy + _mtl_o.gl_Position.w) * 0.5, 0.0, _mtl_o.gl_Position.w);
  float3 volume =(_mtl_u._WorldToCamera *(_mtl_u._Object2World * _mtl_i._glesVertex)).xyz;
  _mtl_o.ray = mix(volume, _mtl_i._glesNormal, _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
}
SubProgram "gles3 " {
Keywords { "DIRECTIONAL" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  lowp float atten = 1.0;
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(exp2(-light), 1.0);
}
#endif"
}
SubProgram "metal " {
Keywords { "DIRECTIONAL" }
Bind "vertex" Vertex
Bind "normal" Normal
ConstBuffer "$Globals" 208
Matrix 0 [glstate_matrix_mvp]
Matrix 64 [_Object2World]
Matrix 128 [_WorldToCamera]
Float 192 [_LightAsQuad]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4x4 _WorldToCamera;
  float _LightAsQuad;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.screen = float4((_mtl_o.gl_Position.xy + _mtl_o.gl_Position.w) * 0.5, 0.0, _mtl_o.gl_Position.w);
  float3 volume =(_mtl_u._WorldToCamera *(_mtl_u._Object2World * _mtl_i._glesVertex)).xyz;
  _mtl_o.ray = mix(volume, _mtl_i._glesNormal, _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
}
SubProgram "gles3 " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  lowp float atten = 1.0;
  atten *= texture2D(_ShadowMapTexture, uv).r;
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(exp2(-light), 1.0);
}
#endif"
}
SubProgram "metal " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
Bind "vertex" Vertex
Bind "normal" Normal
ConstBuffer "$Globals" 208
Matrix 0 [glstate_matrix_mvp]
Matrix 64 [_Object2World]
Matrix 128 [_WorldToCamera]
Float 192 [_LightAsQuad]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4x4 _WorldToCamera;
  float _LightAsQuad;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.screen = float4((_mtl_o.gl_Position.xy + _mtl_o.gl_Position.w) * 0.5, 0.0, _mtl_o.gl_Position.w);
  float3 volume =(_mtl_u._WorldToCamera *(_mtl_u._Object2World * _mtl_i._glesVertex)).xyz;
  _mtl_o.ray = mix(volume, _mtl_i._glesNormal, _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
}
SubProgram "gles3 " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "SHADOWS_NATIVE" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  lowp float atten = 1.0;
  atten *= texture2D(_ShadowMapTexture, uv).r;
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(exp2(-light), 1.0);
}
#endif"
}
SubProgram "metal " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "SHADOWS_NATIVE" }
Bind "vertex" Vertex
Bind "normal" Normal
ConstBuffer "$Globals" 208
Matrix 0 [glstate_matrix_mvp]
Matrix 64 [_Object2World]
Matrix 128 [_WorldToCamera]
Float 192 [_LightAsQuad]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4x4 _WorldToCamera;
  float _LightAsQuad;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.screen = float4((_mtl_o.gl_Position.xy + _mtl_o.gl_Position.w) * 0.5, 0.0, _mtl_o.gl_Position.w);
  float3 volume =(_mtl_u._WorldToCamera *(_mtl_u._Object2World * _mtl_i._glesVertex)).xyz;
  _mtl_o.ray = mix(volume, _mtl_i._glesNormal, _mtl_u._LightAsQuad);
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
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "SHADOWS_NATIVE" }
ConstBuffer "$Globals" 192
Vector 0 [_ZBufferParams]
Matrix 16 [_CameraToWorld]
Matrix 80 [_LightMatrix0]
Vector 144 [_LightPos]
Vector 160 [_LightDir]
Vector 176 [_LightColor]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 fragColor;
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4x4 _CameraToWorld;
  float4x4 _LightMatrix0;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTexture0 [[texture(2)]], sampler _mtlsmp__LightTexture0 [[sampler(2)]], texture2d<float> _ShadowMapTexture [[texture(3)]], sampler _mtlsmp__ShadowMapTexture [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 uv = _mtl_i.screen.xy / _mtl_i.screen.w;
  float depth = 1.0 /(_mtl_u._ZBufferParams.z * _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, uv).r + _mtl_u._ZBufferParams.w);
  float3 local = _mtl_i.ray *(depth / _mtl_i.ray.z);
  float3 world =(_mtl_u._CameraToWorld * float4(local, 1.0)).xyz;
  float3 normal = normalize(_CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  float3 toLight = - _mtl_u._LightDir.xyz;
  float atten = 1.0;
  atten *= _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture, uv).r;
  float3 light = _mtl_u._LightColor.rgb *(max(0.0, dot(normal, normalize(toLight))) * atten);
  _mtl_o._glesFragData_0 = half4(float4(exp2(- light), 1.0));
  return _mtl_o;
}
"
}
SubProgram "metal " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
ConstBuffer "$Globals" 192
Vector 0 [_ZBufferParams]
Matrix 16 [_CameraToWorld]
Matrix 80 [_LightMatrix0]
Vector 144 [_LightPos]
Vector 160 [_LightDir]
Vector 176 [_LightColor]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 fragColor;
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4x4 _CameraToWorld;
  float4x4 _LightMatrix0;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTexture0 [[texture(2)]], sampler _mtlsmp__LightTexture0 [[sampler(2)]], texture2d<float> _ShadowMapTexture [[texture(3)]], sampler _mtlsmp__ShadowMapTexture [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 uv = _mtl_i.screen.xy / _mtl_i.screen.w;
  float depth = 1.0 /(_mtl_u._ZBufferParams.z * _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, uv).r + _mtl_u._ZBufferParams.w);
  float3 local = _mtl_i.ray *(depth / _mtl_i.ray.z);
  float3 world =(_mtl_u._CameraToWorld * float4(local, 1.0)).xyz;
  float3 normal = normalize(_CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  float3 toLight = - _mtl_u._LightDir.xyz;
  float atten = 1.0;
  atten *= _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture, uv).r;
  float3 light = _mtl_u._LightColor.rgb *(max(0.0, dot(normal, normalize(toLight))) * atten);
  _mtl_o._glesFragData_0 = half4(float4(exp2(- light), 1.0));
  return _mtl_o;
}
"
}
SubProgram "metal " {
Keywords { "DIRECTIONAL" }
ConstBuffer "$Globals" 192
Vector 0 [_ZBufferParams]
Matrix 16 [_CameraToWorld]
Matrix 80 [_LightMatrix0]
Vector 144 [_LightPos]
Vector 160 [_LightDir]
Vector 176 [_LightColor]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 fragColor;
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4x4 _CameraToWorld;
  float4x4 _LightMatrix0;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTexture0 [[texture(2)]], sampler _mtlsmp__LightTexture0 [[sampler(2)]], texture2d<float> _ShadowMapTexture [[texture(3)]], sampler _mtlsmp__ShadowMapTexture [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 uv = _mtl_i.screen.xy / _mtl_i.screen.w;
  float depth = 1.0 /(_mtl_u._ZBufferParams.z * _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, uv).r + _mtl_u._ZBufferParams.w);
  float3 local = _mtl_i.ray *(depth / _mtl_i.ray.z);
  float3 world =(_mtl_u._CameraToWorld * float4(local, 1.0)).xyz;
  float3 normal = normalize(_CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  float3 toLight = - _mtl_u._LightDir.xyz;
  float atten = 1.0;
  float3 light = _mtl_u._LightColor.rgb *(max(0.0, dot(normal, normalize(toLight))) * atten);
  _mtl_o._glesFragData_0 = half4(float4(exp2(- light), 1.0));
  return _mtl_o;
}
"
}
SubProgram "metal " {
Keywords { "POINT" }
ConstBuffer "$Globals" 192
Vector 0 [_ZBufferParams]
Matrix 16 [_CameraToWorld]
Matrix 80 [_LightMatrix0]
Vector 144 [_LightPos]
Vector 160 [_LightDir]
Vector 176 [_LightColor]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 fragColor;
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4x4 _CameraToWorld;
  float4x4 _LightMatrix0;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTexture0 [[texture(2)]], sampler _mtlsmp__LightTexture0 [[sampler(2)]], texture2d<float> _ShadowMapTexture [[texture(3)]], sampler _mtlsmp__ShadowMapTexture [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 uv = _mtl_i.screen.xy / _mtl_i.screen.w;
  float depth = 1.0 /(_mtl_u._ZBufferParams.z * _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, uv).r + _mtl_u._ZBufferParams.w);
  float3 local = _mtl_i.ray *(depth / _mtl_i.ray.z);
  float3 world =(_mtl_u._CameraToWorld * float4(local, 1.0)).xyz;
  float3 normal = normalize(_CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  float3 toLight = _mtl_u._LightPos.xyz - world;
  float atten =(clamp((1.0 -(dot(toLight, toLight) * _mtl_u._LightPos.w)) / 0.36, 0.0, 1.0) /(1.0 + 25.0 *(dot(toLight, toLight) * _mtl_u._LightPos.w)));
  float3 light = _mtl_u._LightColor.rgb *(max(0.0, dot(normal, normalize(toLight))) * atten);
  _mtl_o._glesFragData_0 = half4(float4(exp2(- light), 1.0));
  return _mtl_o;
}
"
}
SubProgram "metal " {
Keywords { "SPOT" }
ConstBuffer "$Globals" 192
Vector 0 [_ZBufferParams]
Matrix 16 [_CameraToWorld]
Matrix 80 [_LightMatrix0]
Vector 144 [_LightPos]
Vector 160 [_LightDir]
Vector 176 [_LightColor]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 fragColor;
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4x4 _CameraToWorld;
  float4x4 _LightMatrix0;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTexture0 [[texture(2)]], sampler _mtlsmp__LightTexture0 [[sampler(2)]], texture2d<float> _ShadowMapTexture [[texture(3)]], sampler _mtlsmp__ShadowMapTexture [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 uv = _mtl_i.screen.xy / _mtl_i.screen.w;
  float depth = 1.0 /(_mtl_u._ZBufferParams.z * _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, uv).r + _mtl_u._ZBufferParams.w);
  float3 local = _mtl_i.ray *(depth / _mtl_i.ray.z);
  float3 world =(_mtl_u._CameraToWorld * float4(local, 1.0)).xyz;
  float3 normal = normalize(_CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  float3 toLight = _mtl_u._LightPos.xyz - world;
  float4 lc = _mtl_u._LightMatrix0 * float4(world, 1.0);
  float atten = float(lc.w < 0.0) * _LightTexture0.sample(_mtlsmp__LightTexture0, lc.xy / lc.w).a *(clamp((1.0 -(dot(toLight, toLight) * _mtl_u._LightPos.w)) / 0.36, 0.0, 1.0) /(1.0 + 25.0 *(dot(toLight, toLight) * _mtl_u._LightPos.w)));
  float3 light = _mtl_u._LightColor.rgb *(max(0.0, dot(normal, normalize(toLight))) * atten);
  _mtl_o._glesFragData_0 = half4(float4(exp2(- light), 1.0));
  return _mtl_o;
}
"
}
}
 }
// Pass 1: HDR, added
 Pass {
  ZWrite Off
  Blend One One
Program "vp" {
SubProgram "gles " {
Keywords { "POINT" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  lowp float atten = Falloff(dot(toLight, toLight) * _LightPos.w);
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(light, 0.0);
}
#endif"
}
SubProgram "gles " {
Keywords { "SPOT" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  lowp float atten = float(lc.w < 0.0) * texture2D(_LightTexture0, lc.xy / lc.w).a *
                     Falloff(dot(toLight, toLight) * _LightPos.w);
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(light, 0.0);
}
#endif"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  lowp float atten = 1.0;
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(light, 0.0);
}
#endif"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  lowp float atten = 1.0;
  atten *= texture2D(_ShadowMapTexture, uv).r;
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(light, 0.0);
}
#endif"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "SHADOWS_NATIVE" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define fragColor gl_FragColor
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  lowp float atten = 1.0;
  atten *= texture2D(_ShadowMapTexture, uv).r;
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(light, 0.0);
}
#endif"
}
SubProgram "gles3 " {
Keywords { "POINT" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  lowp float atten = Falloff(dot(toLight, toLight) * _LightPos.w);
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(light, 0.0);
}
#endif"
}
SubProgram "metal " {
Keywords { "POINT" }
Bind "vertex" Vertex
Bind "normal" Normal
ConstBuffer "$Globals" 208
Matrix 0 [glstate_matrix_mvp]
Matrix 64 [_Object2World]
Matrix 128 [_WorldToCamera]
Float 192 [_LightAsQuad]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4x4 _WorldToCamera;
  float _LightAsQuad;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.screen = float4((_mtl_o.gl_Position.xy + _mtl_o.gl_Position.w) * 0.5, 0.0, _mtl_o.gl_Position.w);
  float3 volume =(_mtl_u._WorldToCamera *(_mtl_u._Object2World * _mtl_i._glesVertex)).xyz;
  _mtl_o.ray = mix(volume, _mtl_i._glesNormal, _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
}
SubProgram "gles3 " {
Keywords { "SPOT" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp vec4 lc = _LightMatrix0 * vec4(world, 1.0);
  lowp float atten = float(lc.w < 0.0) * texture2D(_LightTexture0, lc.xy / lc.w).a *
                     Falloff(dot(toLight, toLight) * _LightPos.w);
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(light, 0.0);
}
#endif"
}
SubProgram "metal " {
Keywords { "SPOT" }
Bind "vertex" Vertex
Bind "normal" Normal
ConstBuffer "$Globals" 208
Matrix 0 [glstate_matrix_mvp]
Matrix 64 [_Object2World]
Matrix 128 [_WorldToCamera]
Float 192 [_LightAsQuad]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4x4 _WorldToCamera;
  float _LightAsQuad;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.screen = float4((_mtl_o.gl_Position.xy + _mtl_o.gl_Position.w) * 0.5, 0.0, _mtl_o.gl_Position.w);
  float3 volume =(_mtl_u._WorldToCamera *(_mtl_u._Object2World * _mtl_i._glesVertex)).xyz;
  _mtl_o.ray = mix(volume, _mtl_i._glesNormal, _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
}
SubProgram "gles3 " {
Keywords { "DIRECTIONAL" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  lowp float atten = 1.0;
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(light, 0.0);
}
#endif"
}
SubProgram "metal " {
Keywords { "DIRECTIONAL" }
Bind "vertex" Vertex
Bind "normal" Normal
ConstBuffer "$Globals" 208
Matrix 0 [glstate_matrix_mvp]
Matrix 64 [_Object2World]
Matrix 128 [_WorldToCamera]
Float 192 [_LightAsQuad]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4x4 _WorldToCamera;
  float _LightAsQuad;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.screen = float4((_mtl_o.gl_Position.xy + _mtl_o.gl_Position.w) * 0.5, 0.0, _mtl_o.gl_Position.w);
  float3 volume =(_mtl_u._WorldToCamera *(_mtl_u._Object2World * _mtl_i._glesVertex)).xyz;
  _mtl_o.ray = mix(volume, _mtl_i._glesNormal, _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
}
SubProgram "gles3 " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  lowp float atten = 1.0;
  atten *= texture2D(_ShadowMapTexture, uv).r;
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(light, 0.0);
}
#endif"
}
SubProgram "metal " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
Bind "vertex" Vertex
Bind "normal" Normal
ConstBuffer "$Globals" 208
Matrix 0 [glstate_matrix_mvp]
Matrix 64 [_Object2World]
Matrix 128 [_WorldToCamera]
Float 192 [_LightAsQuad]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4x4 _WorldToCamera;
  float _LightAsQuad;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.screen = float4((_mtl_o.gl_Position.xy + _mtl_o.gl_Position.w) * 0.5, 0.0, _mtl_o.gl_Position.w);
  float3 volume =(_mtl_u._WorldToCamera *(_mtl_u._Object2World * _mtl_i._glesVertex)).xyz;
  _mtl_o.ray = mix(volume, _mtl_i._glesNormal, _mtl_u._LightAsQuad);
  return _mtl_o;
}
"
}
SubProgram "gles3 " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "SHADOWS_NATIVE" }
Bind "vertex" Vertex
Bind "normal" Normal
"!!GLES3
#version 300 es
#ifdef VERTEX
#define attribute in
#define varying out
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
varying highp vec4 screen;
varying highp vec3 ray;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  screen = vec4((gl_Position.xy + gl_Position.w) * 0.5, 0.0, gl_Position.w);
  highp vec3 volume = (_WorldToCamera * (_Object2World * _glesVertex)).xyz;
  ray = mix(volume, _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
#define varying in
#define texture2D texture
out mediump vec4 fragColor;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform sampler2D _LightTexture0;
uniform sampler2D _ShadowMapTexture;
varying highp vec4 screen;
varying highp vec3 ray;
// The attenuation of a squared distance over the squared range, faded to
// nothing over the last fifth of the range.
lowp float Falloff(highp float x) { return clamp((1.0 - x) / 0.36, 0.0, 1.0) / (1.0 + 25.0 * x); }
void main() {
  highp vec2 uv = screen.xy / screen.w;
  highp float depth = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.w);
  highp vec3 local = ray * (depth / ray.z);
  highp vec3 world = (_CameraToWorld * vec4(local, 1.0)).xyz;
  mediump vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  lowp float atten = 1.0;
  atten *= texture2D(_ShadowMapTexture, uv).r;
  mediump vec3 light = _LightColor.rgb * (max(0.0, dot(normal, normalize(toLight))) * atten);
  fragColor = vec4(light, 0.0);
}
#endif"
}
SubProgram "metal " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "SHADOWS_NATIVE" }
Bind "vertex" Vertex
Bind "normal" Normal
ConstBuffer "$Globals" 208
Matrix 0 [glstate_matrix_mvp]
Matrix 64 [_Object2World]
Matrix 128 [_WorldToCamera]
Float 192 [_LightAsQuad]
"metal_vs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 _glesVertex [[attribute(0)]];
  float3 _glesNormal [[attribute(1)]];
};
struct xlatMtlShaderOutput {
  float4 gl_Position [[position]];
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderUniform {
  float4x4 glstate_matrix_mvp;
  float4x4 _Object2World;
  float4x4 _WorldToCamera;
  float _LightAsQuad;
};
vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]])
{
  xlatMtlShaderOutput _mtl_o;
  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * _mtl_i._glesVertex;
  _mtl_o.screen = float4((_mtl_o.gl_Position.xy + _mtl_o.gl_Position.w) * 0.5, 0.0, _mtl_o.gl_Position.w);
  float3 volume =(_mtl_u._WorldToCamera *(_mtl_u._Object2World * _mtl_i._glesVertex)).xyz;
  _mtl_o.ray = mix(volume, _mtl_i._glesNormal, _mtl_u._LightAsQuad);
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
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "SHADOWS_NATIVE" }
ConstBuffer "$Globals" 192
Vector 0 [_ZBufferParams]
Matrix 16 [_CameraToWorld]
Matrix 80 [_LightMatrix0]
Vector 144 [_LightPos]
Vector 160 [_LightDir]
Vector 176 [_LightColor]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 fragColor;
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4x4 _CameraToWorld;
  float4x4 _LightMatrix0;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTexture0 [[texture(2)]], sampler _mtlsmp__LightTexture0 [[sampler(2)]], texture2d<float> _ShadowMapTexture [[texture(3)]], sampler _mtlsmp__ShadowMapTexture [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 uv = _mtl_i.screen.xy / _mtl_i.screen.w;
  float depth = 1.0 /(_mtl_u._ZBufferParams.z * _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, uv).r + _mtl_u._ZBufferParams.w);
  float3 local = _mtl_i.ray *(depth / _mtl_i.ray.z);
  float3 world =(_mtl_u._CameraToWorld * float4(local, 1.0)).xyz;
  float3 normal = normalize(_CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  float3 toLight = - _mtl_u._LightDir.xyz;
  float atten = 1.0;
  atten *= _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture, uv).r;
  float3 light = _mtl_u._LightColor.rgb *(max(0.0, dot(normal, normalize(toLight))) * atten);
  _mtl_o._glesFragData_0 = half4(float4(light, 0.0));
  return _mtl_o;
}
"
}
SubProgram "metal " {
Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
ConstBuffer "$Globals" 192
Vector 0 [_ZBufferParams]
Matrix 16 [_CameraToWorld]
Matrix 80 [_LightMatrix0]
Vector 144 [_LightPos]
Vector 160 [_LightDir]
Vector 176 [_LightColor]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 fragColor;
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4x4 _CameraToWorld;
  float4x4 _LightMatrix0;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTexture0 [[texture(2)]], sampler _mtlsmp__LightTexture0 [[sampler(2)]], texture2d<float> _ShadowMapTexture [[texture(3)]], sampler _mtlsmp__ShadowMapTexture [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 uv = _mtl_i.screen.xy / _mtl_i.screen.w;
  float depth = 1.0 /(_mtl_u._ZBufferParams.z * _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, uv).r + _mtl_u._ZBufferParams.w);
  float3 local = _mtl_i.ray *(depth / _mtl_i.ray.z);
  float3 world =(_mtl_u._CameraToWorld * float4(local, 1.0)).xyz;
  float3 normal = normalize(_CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  float3 toLight = - _mtl_u._LightDir.xyz;
  float atten = 1.0;
  atten *= _ShadowMapTexture.sample(_mtlsmp__ShadowMapTexture, uv).r;
  float3 light = _mtl_u._LightColor.rgb *(max(0.0, dot(normal, normalize(toLight))) * atten);
  _mtl_o._glesFragData_0 = half4(float4(light, 0.0));
  return _mtl_o;
}
"
}
SubProgram "metal " {
Keywords { "DIRECTIONAL" }
ConstBuffer "$Globals" 192
Vector 0 [_ZBufferParams]
Matrix 16 [_CameraToWorld]
Matrix 80 [_LightMatrix0]
Vector 144 [_LightPos]
Vector 160 [_LightDir]
Vector 176 [_LightColor]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 fragColor;
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4x4 _CameraToWorld;
  float4x4 _LightMatrix0;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTexture0 [[texture(2)]], sampler _mtlsmp__LightTexture0 [[sampler(2)]], texture2d<float> _ShadowMapTexture [[texture(3)]], sampler _mtlsmp__ShadowMapTexture [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 uv = _mtl_i.screen.xy / _mtl_i.screen.w;
  float depth = 1.0 /(_mtl_u._ZBufferParams.z * _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, uv).r + _mtl_u._ZBufferParams.w);
  float3 local = _mtl_i.ray *(depth / _mtl_i.ray.z);
  float3 world =(_mtl_u._CameraToWorld * float4(local, 1.0)).xyz;
  float3 normal = normalize(_CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  float3 toLight = - _mtl_u._LightDir.xyz;
  float atten = 1.0;
  float3 light = _mtl_u._LightColor.rgb *(max(0.0, dot(normal, normalize(toLight))) * atten);
  _mtl_o._glesFragData_0 = half4(float4(light, 0.0));
  return _mtl_o;
}
"
}
SubProgram "metal " {
Keywords { "POINT" }
ConstBuffer "$Globals" 192
Vector 0 [_ZBufferParams]
Matrix 16 [_CameraToWorld]
Matrix 80 [_LightMatrix0]
Vector 144 [_LightPos]
Vector 160 [_LightDir]
Vector 176 [_LightColor]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 fragColor;
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4x4 _CameraToWorld;
  float4x4 _LightMatrix0;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTexture0 [[texture(2)]], sampler _mtlsmp__LightTexture0 [[sampler(2)]], texture2d<float> _ShadowMapTexture [[texture(3)]], sampler _mtlsmp__ShadowMapTexture [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 uv = _mtl_i.screen.xy / _mtl_i.screen.w;
  float depth = 1.0 /(_mtl_u._ZBufferParams.z * _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, uv).r + _mtl_u._ZBufferParams.w);
  float3 local = _mtl_i.ray *(depth / _mtl_i.ray.z);
  float3 world =(_mtl_u._CameraToWorld * float4(local, 1.0)).xyz;
  float3 normal = normalize(_CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  float3 toLight = _mtl_u._LightPos.xyz - world;
  float atten =(clamp((1.0 -(dot(toLight, toLight) * _mtl_u._LightPos.w)) / 0.36, 0.0, 1.0) /(1.0 + 25.0 *(dot(toLight, toLight) * _mtl_u._LightPos.w)));
  float3 light = _mtl_u._LightColor.rgb *(max(0.0, dot(normal, normalize(toLight))) * atten);
  _mtl_o._glesFragData_0 = half4(float4(light, 0.0));
  return _mtl_o;
}
"
}
SubProgram "metal " {
Keywords { "SPOT" }
ConstBuffer "$Globals" 192
Vector 0 [_ZBufferParams]
Matrix 16 [_CameraToWorld]
Matrix 80 [_LightMatrix0]
Vector 144 [_LightPos]
Vector 160 [_LightDir]
Vector 176 [_LightColor]
"metal_fs
#include <metal_stdlib>
using namespace metal;
struct xlatMtlShaderInput {
  float4 fragColor;
  float4 screen;
  float3 ray;
};
struct xlatMtlShaderOutput {
  half4 _glesFragData_0 [[color(0)]];
};
struct xlatMtlShaderUniform {
  float4 _ZBufferParams;
  float4x4 _CameraToWorld;
  float4x4 _LightMatrix0;
  float4 _LightPos;
  float4 _LightDir;
  float4 _LightColor;
};
fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& _mtl_u [[buffer(0)]], texture2d<float> _CameraDepthTexture [[texture(0)]], sampler _mtlsmp__CameraDepthTexture [[sampler(0)]], texture2d<float> _CameraNormalsTexture [[texture(1)]], sampler _mtlsmp__CameraNormalsTexture [[sampler(1)]], texture2d<float> _LightTexture0 [[texture(2)]], sampler _mtlsmp__LightTexture0 [[sampler(2)]], texture2d<float> _ShadowMapTexture [[texture(3)]], sampler _mtlsmp__ShadowMapTexture [[sampler(3)]])
{
  xlatMtlShaderOutput _mtl_o;
  float2 uv = _mtl_i.screen.xy / _mtl_i.screen.w;
  float depth = 1.0 /(_mtl_u._ZBufferParams.z * _CameraDepthTexture.sample(_mtlsmp__CameraDepthTexture, uv).r + _mtl_u._ZBufferParams.w);
  float3 local = _mtl_i.ray *(depth / _mtl_i.ray.z);
  float3 world =(_mtl_u._CameraToWorld * float4(local, 1.0)).xyz;
  float3 normal = normalize(_CameraNormalsTexture.sample(_mtlsmp__CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  float3 toLight = _mtl_u._LightPos.xyz - world;
  float4 lc = _mtl_u._LightMatrix0 * float4(world, 1.0);
  float atten = float(lc.w < 0.0) * _LightTexture0.sample(_mtlsmp__LightTexture0, lc.xy / lc.w).a *(clamp((1.0 -(dot(toLight, toLight) * _mtl_u._LightPos.w)) / 0.36, 0.0, 1.0) /(1.0 + 25.0 *(dot(toLight, toLight) * _mtl_u._LightPos.w)));
  float3 light = _mtl_u._LightColor.rgb *(max(0.0, dot(normal, normalize(toLight))) * atten);
  _mtl_o._glesFragData_0 = half4(float4(light, 0.0));
  return _mtl_o;
}
"
}
}
 }
}
Fallback Off
}
