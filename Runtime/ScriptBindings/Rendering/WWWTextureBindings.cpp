// Natives of WWW's texture members: the downloaded bytes decoded into a
// texture once the request is done.
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/LoadMemoryBufferIntoTexture.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Network/NetworkBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "Runtime/WWW/WWW.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace
{
namespace S = DivivUvozev;

// Finds the engine request behind the script object; both natives go through it.
WWW& Request(S::WWW* self) { return WWWRequestOf(self); }

// Makes a new texture on every call, so a script that calls it twice holds two separate textures.
Ref<S::Texture2D> WWWTextureGetTexture(S::WWW* self, bool markNonReadable)
{
    WWW& request = Request(self);
    Texture2D* texture = CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // An unfinished request is loaded as null with no bytes. The loader then leaves its error
    // image, so the script still gets a texture.
    if (!request.IsDone())
        LoadMemoryBufferIntoTexture(*texture, nullptr, 0, false, markNonReadable);
    else
        LoadMemoryBufferIntoTexture(*texture, request.GetData(), size_t(request.GetDataSize()), false, markNonReadable);
    return ScriptingWrapperFor<S::Texture2D>(texture);
}

// DXT textures ask for compression on load; the readability stays as it was.
void LoadImageIntoTexture(S::WWW* self, S::Texture2D* tex)
{
    WWW& request = Request(self);
    // Leaves the texture untouched until the download is done; tex is not even converted before
    // that.
    if (!request.IsDone())
        return;
    Texture2D& texture = ScriptingObjectToTexture2DChecked(tex);
    const int format = texture.GetTextureFormat();
    // Formats 10, 11 and 12, both ends included.
    const bool compress = format >= 10 && format <= 12;
    // Read before the load, which is told to keep the texture readable. Setting it back afterwards
    // makes an unreadable texture unreadable again.
    const bool readable = texture.IsReadable();
    LoadMemoryBufferIntoTexture(texture, request.GetData(), size_t(request.GetDataSize()), compress, false);
    texture.SetIsReadable(readable);
}
} // namespace

void RegisterWWWTextureBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.WWW::GetTexture", &WWWTextureGetTexture},
        {"DivivUvozev.WWW::LoadImageIntoTexture", &LoadImageIntoTexture},
    };
    RegisterInternalCalls(calls);
}
