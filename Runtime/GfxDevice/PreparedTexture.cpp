/*
 * Binds a prepared texture to the fragment stage and, for units below 8 only, also sends its
 * matrix and tex-gen mode.
 */
#include "Runtime/Shaders/PreparedTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"

void ApplyPreparedTexture(GfxDevice& device, int unit, int sampler, const PreparedTexture& texture)
{
    device.SetTexture(kShaderFragment, unit, sampler, texture.textureID, texture.GetDimension(), texture.mipBias);
    if (unit < 8)
        device.SetTextureTransform(unit, texture.GetDimension(), texture.GetTexGenMode(), texture.IsIdentityMatrix(),
                                   texture.matrix.GetPtr());
}
