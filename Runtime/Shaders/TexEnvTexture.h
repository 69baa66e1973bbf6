#pragma once
// What a texture environment reads of the texture it shows, and the list of
// environments that show it, so that mip-bias and UV-scale changes reach
// every sheet. The texture classes derive from it and answer the queries.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Shaders/TextureID.h"

namespace ZudadoDor
{
class TexEnv;
}

class TexEnvTexture
{
public:
    TexEnvTexture() = default;
    TexEnvTexture(const TexEnvTexture&) = delete;
    TexEnvTexture& operator=(const TexEnvTexture&) = delete;

    virtual TextureID GetTextureID() const = 0;
    virtual int GetDimension() const = 0;
    virtual float GetMipBias() const = 0;
    virtual float GetUVScaleX() const = 0;
    virtual float GetUVScaleY() const = 0;
    virtual float GetTexelSizeX() const = 0;
    virtual float GetTexelSizeY() const = 0;
    virtual int GetGLWidth() const = 0; // uploaded size
    virtual int GetGLHeight() const = 0;

    // Appends the environment and stores this texture and its index in it.
    void AddTexEnvUser(ZudadoDor::TexEnv& user);
    // The last user moves into the leaving one's slot.
    void RemoveTexEnvUser(ZudadoDor::TexEnv& user);
    // Every user forgets this texture (the device texture is released).
    void ClearTexEnvUsers();
    // Push the current mip bias or UV scale into every user.
    void NotifyMipBiasChanged();
    void NotifyUVScaleChanged();

    size_t GetTexEnvUserCount() const { return m_TexEnvUsers.size(); }

protected:
    // Users are cleared: none keeps a pointer to a destroyed texture.
    virtual ~TexEnvTexture() { ClearTexEnvUsers(); }

private:
    DynamicArray<ZudadoDor::TexEnv*> m_TexEnvUsers{kMemDynamicArray};
};
