#pragma once
// A camera's depth and depth-normals textures, drawn before its main
// loops with the hidden depth shaders by "RenderType" and published as
// "_CameraDepthTexture" and "_CameraDepthNormalsTexture".
class Camera;
class VisibleSet;

void RenderCameraDepthTextures(Camera& camera, VisibleSet& visible);
