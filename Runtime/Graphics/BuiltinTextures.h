#pragma once
// Textures every shader may sample without an asset: white, black, red,
// grey, a grey ramp, a flat normal map, the light attenuation and halo
// falloffs, a random-rotation pattern, the LOD dither mask and a grey
// default of each dimension. Made once from code, hidden, never destroyed;
// fourteen of them become the device's built-in texture parameters.
#include "Runtime/Shaders/TextureID.h"

#include <cstdint>

class Texture2D;
class Texture3D;
class Cubemap;

// Creates every built-in texture and binds them; later calls do nothing
// until ForgetBuiltinTextures.
void InitializeBuiltinTextures();
// For an engine that destroyed every object at shut-down: forgets the
// textures (without destroying them) so that the next start makes them anew.
// The random rotation keeps drawing from the process's one sequence.
void ForgetBuiltinTextures();
// Installs the fourteen built-in texture environments of the device.
void BindBuiltinTextures();

// Null (or 0) before InitializeBuiltinTextures.
Texture2D* GetBuiltinWhiteTexture();
Texture2D* GetBuiltinBlackTexture();
Texture2D* GetBuiltinAttenuationTexture();
Texture2D* GetBuiltinHaloTexture();
Texture2D* GetBuiltinRandomRotationTexture();
Texture3D* GetBuiltinDitherMaskTexture();
// Dimension 5 (any) gives the 2D default; 0 for a dimension without one.
TextureID GetBuiltinDefaultTextureID(int dimension);
TextureID GetBuiltinBlackTextureID();

// Pixel writers: (texture, pixel, x, y, width, height), rows in storage order.
using Texture2DPixelFunction = void (*)(Texture2D* texture, uint8_t* pixel, int x, int y, int width, int height);
using Texture2DPixel16Function = void (*)(Texture2D* texture, uint16_t* pixel, int x, int y, int width, int height);
using Texture3DPixelFunction = void (*)(uint8_t* pixel, int x, int y, int z, int width, int height, int depth);
// (pixel, direction x, y, z) of a texel of a face.
using CubemapPixelFunction = void (*)(uint8_t* pixel, float x, float y, float z);

// Hidden textures made from code, filled texel by texel and uploaded.
Texture2D* CreateBuiltinTexture2D(int width, int height, int format, Texture2DPixelFunction fill, bool mipMaps);
Texture2D* CreateBuiltinTexture2D16(int width, int height, int format, Texture2DPixel16Function fill, bool mipMaps);
Texture3D* CreateBuiltinTexture3D(int width, int height, int depth, int format, Texture3DPixelFunction fill);
Cubemap* CreateBuiltinCubemap(int size, int format, CubemapPixelFunction fill);
