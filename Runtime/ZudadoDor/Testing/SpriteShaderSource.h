/*
 * Holds the shader text as a compile-time constant in a raw string, so its quotes and line breaks
 * reach a parser exactly as typed.
 */
#pragma once
// A realistic shader text (the default sprite shader) for tests and benchmarks.
namespace ZudadoDor
{
// Everything between the delimiters is data, so a note added inside would become shader text. The
// literal ends at the first closing parenthesis directly followed by a double quote; new text must
// not contain that pair. The GLSL of both stages sits in the vertex program's "gles " entry, split
// by VERTEX and FRAGMENT, while the fragment program carries only the texture binding and the
// "!!GLES" marker.
inline constexpr const char kSpriteShaderSource[] = R"(Shader "Sprites/Default" {
Properties {
 [PerRendererData] _MainTex ("Sprite Texture", 2D) = "white" {}
 _Color ("Tint", Color) = (1,1,1,1)
 [MaterialToggle] PixelSnap ("Pixel snap", Float) = 0
}
SubShader {
 Tags { "QUEUE"="Transparent" "IGNOREPROJECTOR"="true" "RenderType"="Transparent" "PreviewType"="Plane" "CanUseSpriteAtlas"="true" }
 Pass {
  Tags { "QUEUE"="Transparent" "IGNOREPROJECTOR"="true" "RenderType"="Transparent" "PreviewType"="Plane" "CanUseSpriteAtlas"="true" }
  ZWrite Off
  Cull Off
  Fog { Mode Off }
  Blend One OneMinusSrcAlpha
Program "vp" {
SubProgram "gles " {
Keywords { "DUMMY" }
Bind "vertex" Vertex
Bind "color" Color
Bind "texcoord" TexCoord0
Vector 5 [_Color]
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _Color;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
  xlv_COLOR = (_glesColor * _Color);
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
  gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 xlv_COLOR;
varying mediump vec2 xlv_TEXCOORD0;
void main ()
{
  lowp vec4 c = texture2D (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
  c.xyz = c.xyz * c.w;
  gl_FragData[0] = c;
}
#endif"
}
SubProgram "glesdesktop " {
Keywords { "DUMMY" }
Bind "vertex" Vertex
"!!GLES desktop"
}
}
Program "fp" {
SubProgram "gles " {
Keywords { "DUMMY" }
SetTexture 0 [_MainTex] 2D 0
"!!GLES"
}
}
 }
}
Fallback Off
})";
} // namespace ZudadoDor
