Shader "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass" {
Properties {
 _Control ("Control (RGBA)", 2D) = "red" {}
 _Splat3 ("Layer 3 (A)", 2D) = "white" {}
 _Splat2 ("Layer 2 (B)", 2D) = "white" {}
 _Splat1 ("Layer 1 (G)", 2D) = "white" {}
 _Splat0 ("Layer 0 (R)", 2D) = "white" {}
}
SubShader {
 Tags { "SplatCount"="4" "Queue"="Geometry-99" "IgnoreProjector"="True" "RenderType"="Opaque" }
 Pass {
  Tags { "LIGHTMODE"="Always" }
  ZWrite Off ZTest LEqual
  Blend One One
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
varying mediump vec2 uvControl;
varying mediump vec2 uv0;
varying mediump vec2 uv1;
varying mediump vec2 uv2;
varying mediump vec2 uv3;
void main() {
  uvControl = _glesMultiTexCoord0.xy;
  uv0 = _glesMultiTexCoord0.xy * _Splat0_ST.xy + _Splat0_ST.zw;
  uv1 = _glesMultiTexCoord0.xy * _Splat1_ST.xy + _Splat1_ST.zw;
  uv2 = _glesMultiTexCoord0.xy * _Splat2_ST.xy + _Splat2_ST.zw;
  uv3 = _glesMultiTexCoord0.xy * _Splat3_ST.xy + _Splat3_ST.zw;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
varying mediump vec2 uvControl;
varying mediump vec2 uv0;
varying mediump vec2 uv1;
varying mediump vec2 uv2;
varying mediump vec2 uv3;
void main() {
  lowp vec4 weights = texture2D(_Control, uvControl);
  lowp vec3 color = weights.r * texture2D(_Splat0, uv0).rgb;
  color += weights.g * texture2D(_Splat1, uv1).rgb;
  color += weights.b * texture2D(_Splat2, uv2).rgb;
  color += weights.a * texture2D(_Splat3, uv3).rgb;
  gl_FragColor = vec4(color, 0.0);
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
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
varying mediump vec2 uvControl;
varying mediump vec2 uv0;
varying mediump vec2 uv1;
varying mediump vec2 uv2;
varying mediump vec2 uv3;
void main() {
  uvControl = _glesMultiTexCoord0.xy;
  uv0 = _glesMultiTexCoord0.xy * _Splat0_ST.xy + _Splat0_ST.zw;
  uv1 = _glesMultiTexCoord0.xy * _Splat1_ST.xy + _Splat1_ST.zw;
  uv2 = _glesMultiTexCoord0.xy * _Splat2_ST.xy + _Splat2_ST.zw;
  uv3 = _glesMultiTexCoord0.xy * _Splat3_ST.xy + _Splat3_ST.zw;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
varying mediump vec2 uvControl;
varying mediump vec2 uv0;
varying mediump vec2 uv1;
varying mediump vec2 uv2;
varying mediump vec2 uv3;
void main() {
  lowp vec4 weights = texture2D(_Control, uvControl);
  lowp vec3 color = weights.r * texture2D(_Splat0, uv0).rgb;
  color += weights.g * texture2D(_Splat1, uv1).rgb;
  color += weights.b * texture2D(_Splat2, uv2).rgb;
  color += weights.a * texture2D(_Splat3, uv3).rgb;
  gl_FragColor = vec4(color, 0.0);
}
#endif"
}
}
Program "fp" {
SubProgram "gles " {
SetTexture 0 [_Control] 2D 0
SetTexture 1 [_Splat0] 2D 1
SetTexture 2 [_Splat1] 2D 2
SetTexture 3 [_Splat2] 2D 3
SetTexture 4 [_Splat3] 2D 4
"!!GLES"
}
SubProgram "gles3 " {
SetTexture 0 [_Control] 2D 0
SetTexture 1 [_Splat0] 2D 1
SetTexture 2 [_Splat1] 2D 2
SetTexture 3 [_Splat2] 2D 3
SetTexture 4 [_Splat3] 2D 4
"!!GLES3"
}
}
 }
}
Fallback Off
}
