#pragma once
// A texture stand-in for property-sheet tests: a fixed 64x32 size, an id and
// dimension of the test's choosing, and a mip bias and UV scale it can change.
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/TexEnvTexture.h"

namespace ZudadoDor
{
class FakeTexEnvTexture : public TexEnvTexture
{
public:
    explicit FakeTexEnvTexture(TextureID id, int dimension = kTexDim2D) : m_ID(id), m_Dimension(dimension) {}
    ~FakeTexEnvTexture() override = default;

    TextureID GetTextureID() const override { return m_ID; }
    int GetDimension() const override { return m_Dimension; }
    float GetMipBias() const override { return mipBias; }
    float GetUVScaleX() const override { return uvScale[0]; }
    float GetUVScaleY() const override { return uvScale[1]; }
    float GetTexelSizeX() const override { return 1.0f / 64; }
    float GetTexelSizeY() const override { return 1.0f / 32; }
    int GetGLWidth() const override { return 64; }
    int GetGLHeight() const override { return 32; }

    float mipBias = 0;
    float uvScale[2] = {1, 1};

private:
    TextureID m_ID;
    int m_Dimension;
};
} // namespace ZudadoDor
