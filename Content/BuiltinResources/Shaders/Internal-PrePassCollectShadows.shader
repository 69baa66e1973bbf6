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
}
Program "fp" {
SubProgram "gles " {
"!!GLES"
}
SubProgram "gles3 " {
"!!GLES3"
}
}
 }
}
Fallback Off
}
