Shader "Hidden/Internal-GUITextureClipText" {
Properties {
 _MainTex ("Texture", 2D) = "white" {}
 _Color ("Text Color", Color) = (1,1,1,1)
}
SubShader {
 Pass {
  ZTest Always Cull Off ZWrite Off Lighting Off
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
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
varying lowp vec4 color;
varying mediump vec2 uv;
varying highp vec2 clipUV;
void main() {
  color = _glesColor * _Color;
  uv = _glesMultiTexCoord0.xy;
  clipUV = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
varying lowp vec4 color;
varying mediump vec2 uv;
varying highp vec2 clipUV;
void main() {
  lowp float glyph = texture2D(_MainTex, uv).a;
  gl_FragColor = vec4(color.rgb, color.a * glyph * texture2D(_GUIClipTexture, clipUV).a);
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
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
varying lowp vec4 color;
varying mediump vec2 uv;
varying highp vec2 clipUV;
void main() {
  color = _glesColor * _Color;
  uv = _glesMultiTexCoord0.xy;
  clipUV = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
varying lowp vec4 color;
varying mediump vec2 uv;
varying highp vec2 clipUV;
void main() {
  lowp float glyph = texture2D(_MainTex, uv).a;
  gl_FragColor = vec4(color.rgb, color.a * glyph * texture2D(_GUIClipTexture, clipUV).a);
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
