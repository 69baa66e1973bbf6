Shader "Hidden/TerrainEngine/Details/BillboardWavingDoublePass" {
Properties {
 _MainTex ("Main Texture", 2D) = "white" {}
 _Cutoff ("Cutoff", Float) = 0.5
}
SubShader {
 Tags { "Queue"="Geometry+200" "RenderType"="Grass" }
 Pass {
  Tags { "LIGHTMODE"="Always" }
  ZWrite On ZTest LEqual Cull Off
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "normal" Normal
Bind "color" Color
Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesTANGENT;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _WaveAndDistance;
uniform highp vec4 _CameraPosition;
uniform highp vec4 _CameraRight;
uniform highp vec4 _CameraUp;
uniform lowp vec4 _WavingTint;
uniform highp vec4 _MainTex_ST;
varying lowp vec4 color;
varying mediump vec2 uv;
lowp float lit(highp vec3 normal) {
  return 0.55 + 0.45 * max(dot(normalize(normal), normalize(vec3(0.3, 1.0, -0.4))), 0.0);
}
void main() {
  // Every corner sits on the root; the tangent holds its offset in the
  // camera's image plane.
  highp vec4 position = _glesVertex;
  position.xyz += _glesTANGENT.x * _CameraRight.xyz + _glesTANGENT.y * _CameraUp.xyz;
  // Sway scaled by the vertex alpha, which is 0 at the root.
  highp float phase = _WaveAndDistance.x * 10.0 * _WaveAndDistance.y + dot(position.xz, vec2(0.35, 0.23));
  position.xz += sin(phase) * _WaveAndDistance.z * 0.05 * _glesColor.a;
  highp vec3 toCamera = position.xyz - _CameraPosition.xyz;
  lowp float fade = clamp(2.0 * (_WaveAndDistance.w - dot(toCamera, toCamera)) * _CameraPosition.w, 0.0, 1.0);
  lowp vec3 tint = mix(vec3(1.0), _WavingTint.rgb, _glesColor.a * 0.5);
  color = vec4(_glesColor.rgb * tint * 2.0 * lit(_glesNormal), fade);
  gl_Position = glstate_matrix_mvp * position;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  lowp vec4 texel = texture2D(_MainTex, uv) * color;
  if (texel.a < _Cutoff)
    discard;
  gl_FragColor = vec4(texel.rgb, 1.0);
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
Bind "normal" Normal
Bind "color" Color
Bind "texcoord" TexCoord0
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesTANGENT;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _WaveAndDistance;
uniform highp vec4 _CameraPosition;
uniform highp vec4 _CameraRight;
uniform highp vec4 _CameraUp;
uniform lowp vec4 _WavingTint;
uniform highp vec4 _MainTex_ST;
varying lowp vec4 color;
varying mediump vec2 uv;
lowp float lit(highp vec3 normal) {
  return 0.55 + 0.45 * max(dot(normalize(normal), normalize(vec3(0.3, 1.0, -0.4))), 0.0);
}
void main() {
  // Every corner sits on the root; the tangent holds its offset in the
  // camera's image plane.
  highp vec4 position = _glesVertex;
  position.xyz += _glesTANGENT.x * _CameraRight.xyz + _glesTANGENT.y * _CameraUp.xyz;
  // Sway scaled by the vertex alpha, which is 0 at the root.
  highp float phase = _WaveAndDistance.x * 10.0 * _WaveAndDistance.y + dot(position.xz, vec2(0.35, 0.23));
  position.xz += sin(phase) * _WaveAndDistance.z * 0.05 * _glesColor.a;
  highp vec3 toCamera = position.xyz - _CameraPosition.xyz;
  lowp float fade = clamp(2.0 * (_WaveAndDistance.w - dot(toCamera, toCamera)) * _CameraPosition.w, 0.0, 1.0);
  lowp vec3 tint = mix(vec3(1.0), _WavingTint.rgb, _glesColor.a * 0.5);
  color = vec4(_glesColor.rgb * tint * 2.0 * lit(_glesNormal), fade);
  gl_Position = glstate_matrix_mvp * position;
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  lowp vec4 texel = texture2D(_MainTex, uv) * color;
  if (texel.a < _Cutoff)
    discard;
  gl_FragColor = vec4(texel.rgb, 1.0);
}
#endif"
}
}
Program "fp" {
SubProgram "gles " {
SetTexture 0 [_MainTex] 2D 0
"!!GLES"
}
SubProgram "gles3 " {
SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
}
}
 }
}
Fallback Off
}
