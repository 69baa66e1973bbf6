/*
 * Each environment stores its own index in this list, so a removal needs no search, and both sides
 * must change together at each step below.
 */
#include "Runtime/Shaders/TexEnvTexture.h"

#include "Runtime/Shaders/TexEnv.h"

void TexEnvTexture::AddTexEnvUser(ZudadoDor::TexEnv& user)
{
    m_TexEnvUsers.push_back(&user);
    user.SetTextureUser(this, static_cast<int>(m_TexEnvUsers.size()) - 1);
}

void TexEnvTexture::RemoveTexEnvUser(ZudadoDor::TexEnv& user)
{
    const size_t index = static_cast<size_t>(user.GetUserIndex());
    if (user.GetTexture() != this || index >= m_TexEnvUsers.size() || m_TexEnvUsers[index] != &user)
        return;
    // With users A, B and C, removing A puts C into slot 0 and tells it so. If the leaving user is
    // itself the last, that step sets it again, so clearing it has to come at the end.
    ZudadoDor::TexEnv* last = m_TexEnvUsers.back();
    m_TexEnvUsers[index] = last;
    last->SetTextureUser(this, static_cast<int>(index));
    m_TexEnvUsers.pop_back();
    user.SetTextureUser(nullptr, 0);
}

void TexEnvTexture::ClearTexEnvUsers()
{
    for (ZudadoDor::TexEnv* user : m_TexEnvUsers)
        user->SetTextureUser(nullptr, 0);
    m_TexEnvUsers.clear();
}

void TexEnvTexture::NotifyMipBiasChanged()
{
    const float bias = GetMipBias();
    for (ZudadoDor::TexEnv* user : m_TexEnvUsers)
        user->SetMipBias(bias);
}

void TexEnvTexture::NotifyUVScaleChanged()
{
    const float x = GetUVScaleX();
    const float y = GetUVScaleY();
    for (ZudadoDor::TexEnv* user : m_TexEnvUsers)
        user->SetUVScale(x, y);
}
