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
