Shader "Nature/Soft Occlusion" {
Properties {
 _Color ("Main Color", Color) = (1,1,1,1)
 _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
 _Cutoff ("Alpha cutoff", Range(0,1)) = 0.3
}
SubShader {
 Tags { "Queue"="AlphaTest" "IgnoreProjector"="True" "RenderType"="TreeOpaque" }
 Pass {
  Tags { "LIGHTMODE"="Always" }
  ZWrite On ZTest LEqual Cull Off
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
Bind "normal" Normal
Bind "texcoord" TexCoord0
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
uniform highp mat4 _TerrainEngineBendTree;
uniform highp vec4 _Scale;
uniform highp vec4 _SquashPlaneNormal;
uniform highp float _SquashAmount;
uniform highp vec4 _Wind;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform highp vec4 _TerrainTreeLightDirections0;
uniform highp vec4 _TerrainTreeLightDirections1;
uniform highp vec4 _TerrainTreeLightDirections2;
uniform highp vec4 _TerrainTreeLightDirections3;
uniform lowp vec4 _TerrainTreeLightColors0;
uniform lowp vec4 _TerrainTreeLightColors1;
uniform lowp vec4 _TerrainTreeLightColors2;
uniform lowp vec4 _TerrainTreeLightColors3;
varying lowp vec4 light;
varying mediump vec2 uv;
void main() {
  highp vec4 local = vec4(_glesVertex.xyz * _Scale.xyz, 1.0);
  // A little sway with height, then the bend and jiggle of the tree.
  local.xyz += _Wind.xyz * (0.02 * local.y);
  local = _TerrainEngineBendTree * local;
  highp vec4 world = _Object2World * local;
  // Squashed toward the plane through the root facing the camera.
  highp vec3 root = _Object2World[3].xyz;
  highp float along = dot(_SquashPlaneNormal.xyz, world.xyz - root) + _SquashPlaneNormal.w;
  world.xyz -= _SquashPlaneNormal.xyz * (along * (1.0 - _SquashAmount));
  gl_Position = glstate_matrix_mvp * (_World2Object * world);
  highp vec3 normal = normalize((_Object2World * (_TerrainEngineBendTree * vec4(_glesNormal, 0.0))).xyz);
  lowp vec3 lit = glstate_lightmodel_ambient.rgb * 2.0;
  lit += _TerrainTreeLightColors0.rgb * max(dot(normal, _TerrainTreeLightDirections0.xyz), 0.0);
  lit += _TerrainTreeLightColors1.rgb * max(dot(normal, _TerrainTreeLightDirections1.xyz), 0.0);
  lit += _TerrainTreeLightColors2.rgb * max(dot(normal, _TerrainTreeLightDirections2.xyz), 0.0);
  lit += _TerrainTreeLightColors3.rgb * max(dot(normal, _TerrainTreeLightDirections3.xyz), 0.0);
  light = vec4(lit * _Color.rgb, _Color.a);
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
varying lowp vec4 light;
varying mediump vec2 uv;
void main() {
  lowp vec4 color = texture2D(_MainTex, uv) * light;
  if (color.a < _Cutoff)
    discard;
  gl_FragColor = vec4(color.rgb, 1.0);
}
#endif"
}
SubProgram "gles3 " {
Bind "vertex" Vertex
Bind "normal" Normal
Bind "texcoord" TexCoord0
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
uniform highp mat4 _TerrainEngineBendTree;
uniform highp vec4 _Scale;
uniform highp vec4 _SquashPlaneNormal;
uniform highp float _SquashAmount;
uniform highp vec4 _Wind;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
uniform lowp vec4 glstate_lightmodel_ambient;
uniform highp vec4 _TerrainTreeLightDirections0;
uniform highp vec4 _TerrainTreeLightDirections1;
uniform highp vec4 _TerrainTreeLightDirections2;
uniform highp vec4 _TerrainTreeLightDirections3;
uniform lowp vec4 _TerrainTreeLightColors0;
uniform lowp vec4 _TerrainTreeLightColors1;
uniform lowp vec4 _TerrainTreeLightColors2;
uniform lowp vec4 _TerrainTreeLightColors3;
varying lowp vec4 light;
varying mediump vec2 uv;
void main() {
  highp vec4 local = vec4(_glesVertex.xyz * _Scale.xyz, 1.0);
  // A little sway with height, then the bend and jiggle of the tree.
  local.xyz += _Wind.xyz * (0.02 * local.y);
  local = _TerrainEngineBendTree * local;
  highp vec4 world = _Object2World * local;
  // Squashed toward the plane through the root facing the camera.
  highp vec3 root = _Object2World[3].xyz;
  highp float along = dot(_SquashPlaneNormal.xyz, world.xyz - root) + _SquashPlaneNormal.w;
  world.xyz -= _SquashPlaneNormal.xyz * (along * (1.0 - _SquashAmount));
  gl_Position = glstate_matrix_mvp * (_World2Object * world);
  highp vec3 normal = normalize((_Object2World * (_TerrainEngineBendTree * vec4(_glesNormal, 0.0))).xyz);
  lowp vec3 lit = glstate_lightmodel_ambient.rgb * 2.0;
  lit += _TerrainTreeLightColors0.rgb * max(dot(normal, _TerrainTreeLightDirections0.xyz), 0.0);
  lit += _TerrainTreeLightColors1.rgb * max(dot(normal, _TerrainTreeLightDirections1.xyz), 0.0);
  lit += _TerrainTreeLightColors2.rgb * max(dot(normal, _TerrainTreeLightDirections2.xyz), 0.0);
  lit += _TerrainTreeLightColors3.rgb * max(dot(normal, _TerrainTreeLightDirections3.xyz), 0.0);
  light = vec4(lit * _Color.rgb, _Color.a);
  uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp float _Cutoff;
varying lowp vec4 light;
varying mediump vec2 uv;
void main() {
  lowp vec4 color = texture2D(_MainTex, uv) * light;
  if (color.a < _Cutoff)
    discard;
  gl_FragColor = vec4(color.rgb, 1.0);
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
Dependency "BillboardShader" = "Hidden/Nature/Soft Occlusion Rendertex"
Fallback Off
}
