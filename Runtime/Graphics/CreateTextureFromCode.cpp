/*
 * Makes textures without an asset in two ways. The three FromCode functions share one template
 * that produces, resets and wakes an object, while the script path produces and resets one, sizes
 * it with InitTexture and returns it unwoken.
 */
#include "Runtime/Graphics/CreateTextureFromCode.h"

#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"

namespace
{
template<class T> T* CreateFromCode(AwakeFromLoadMode mode, MemoryLabel label)
{
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, label, kCreateObjectDefault));
    if (object == nullptr)
        return nullptr;
    object->Reset();
    object->AwakeFromLoad(mode);
    return object;
}
} // namespace

Texture2D* CreateTexture2DFromCode(AwakeFromLoadMode mode, MemoryLabel label)
{
    return CreateFromCode<Texture2D>(mode, label);
}
Texture3D* CreateTexture3DFromCode(AwakeFromLoadMode mode, MemoryLabel label)
{
    return CreateFromCode<Texture3D>(mode, label);
}
Cubemap* CreateCubemapFromCode(AwakeFromLoadMode mode, MemoryLabel label) { return CreateFromCode<Cubemap>(mode, label); }

Texture2D* CreateTexture2DForScript(int width, int height, int format, bool mipMaps, bool linear,
                                    TextureHandle nativeTexture)
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    if (!texture->InitTexture(width, height, format, mipMaps ? uint32_t(kTextureInitMipMaps) : 0u, 1, nativeTexture))
    {
        // The object already exists when the parameters are refused, so it is destroyed here;
        // returning null alone would leave it with no owner.
        DestroySingleObject(texture);
        return nullptr;
    }
    // A linear texture stores 0, an sRGB one 1.
    texture->SetStoredColorSpace(linear ? 0 : 1);
    return texture;
}
