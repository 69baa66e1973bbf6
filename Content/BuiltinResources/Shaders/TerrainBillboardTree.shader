Shader "Hidden/TerrainEngine/BillboardTree" {
Properties {
 _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
}
SubShader {
 Tags { "Queue"="AlphaTest" "IgnoreProjector"="True" "RenderType"="TreeBillboard" }
 Pass {
  Tags { "LIGHTMODE"="Always" }
  ZWrite On ZTest LEqual Cull Off
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "color" Color
Bind "texcoord" TexCoord0
Bind "texcoord1" TexCoord1
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  highp vec3 root = _glesVertex.xyz;
  highp vec2 toCamera = root.xz - _TreeBillboardCameraPos.xz;
  highp vec2 corner = _glesMultiTexCoord1.xy;
  // Beyond the tree distance the billboard collapses to its root.
  if (dot(toCamera, toCamera) > _TreeBillboardDistances.x)
    corner = vec2(0.0);
  highp vec3 position = root + _TreeBillboardCameraRight.xyz * corner.x + _TreeBillboardCameraUp.xyz * corner.y;
  gl_Position = glstate_matrix_mvp * vec4(position, 1.0);
  uv = vec2(_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);
  color = _glesColor;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  lowp vec4 picture = texture2D(_MainTex, uv);
  if (picture.a < 0.5)
    discard;
  gl_FragColor = vec4(picture.rgb * color.rgb, 1.0);
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
Bind "color" Color
Bind "texcoord" TexCoord0
Bind "texcoord1" TexCoord1
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  highp vec3 root = _glesVertex.xyz;
  highp vec2 toCamera = root.xz - _TreeBillboardCameraPos.xz;
  highp vec2 corner = _glesMultiTexCoord1.xy;
  // Beyond the tree distance the billboard collapses to its root.
  if (dot(toCamera, toCamera) > _TreeBillboardDistances.x)
    corner = vec2(0.0);
  highp vec3 position = root + _TreeBillboardCameraRight.xyz * corner.x + _TreeBillboardCameraUp.xyz * corner.y;
  gl_Position = glstate_matrix_mvp * vec4(position, 1.0);
  uv = vec2(_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);
  color = _glesColor;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying lowp vec4 color;
varying mediump vec2 uv;
void main() {
  lowp vec4 picture = texture2D(_MainTex, uv);
  if (picture.a < 0.5)
    discard;
  gl_FragColor = vec4(picture.rgb * color.rgb, 1.0);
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
