Shader "GUI/Text Shader" {
Properties {
 _MainTex ("Font Texture", 2D) = "white" {}
 _Color ("Text Color", Color) = (1,1,1,1)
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
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  color = _glesColor * _Color;
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  gl_FragColor = vec4(color.rgb, color.a * texture2D(_MainTex, uv).a);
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
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  color = _glesColor * _Color;
  uv = _glesMultiTexCoord0.xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  gl_FragColor = vec4(color.rgb, color.a * texture2D(_MainTex, uv).a);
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
