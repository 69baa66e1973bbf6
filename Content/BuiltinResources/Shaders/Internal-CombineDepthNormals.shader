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
