Shader "Classroom/TooltipCover" {
Properties {
 _MainTex ("Sprite Texture", 2D) = "white" {}
 _Color ("Tint", Color) = (1,1,1,1)
 _Center ("Hole Center", Vector) = (0,0,0,0)
 _Width ("Hole Width", Float) = 0
 _Height ("Hole Height", Float) = 0
}
SubShader {
 Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
 Pass {
  Tags { "LIGHTMODE"="Always" }
  Cull Off ZWrite Off ZTest Always
  Blend SrcAlpha OneMinusSrcAlpha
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
uniform lowp vec4 _Color;
varying lowp vec4 tint;
varying mediump vec2 uv;
void main() {
  tint = _glesColor * _Color;
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform mediump vec4 _Center;
uniform mediump float _Width;
uniform mediump float _Height;
varying lowp vec4 tint;
varying mediump vec2 uv;
void main() {
  lowp vec4 colour = texture2D(_MainTex, uv) * tint;
  mediump vec2 offset = abs(uv - _Center.xy);
  if (offset.x < _Width * 0.5 && offset.y < _Height * 0.5)
    colour.a = 0.0;
  gl_FragColor = colour;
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
uniform lowp vec4 _Color;
varying lowp vec4 tint;
varying mediump vec2 uv;
void main() {
  tint = _glesColor * _Color;
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform mediump vec4 _Center;
uniform mediump float _Width;
uniform mediump float _Height;
varying lowp vec4 tint;
varying mediump vec2 uv;
void main() {
  lowp vec4 colour = texture2D(_MainTex, uv) * tint;
  mediump vec2 offset = abs(uv - _Center.xy);
  if (offset.x < _Width * 0.5 && offset.y < _Height * 0.5)
    colour.a = 0.0;
  gl_FragColor = colour;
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
