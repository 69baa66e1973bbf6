// The texture members of WWW, here with the texture classes they return.
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace DivivUvozev
{
namespace
{
// Each slot pairs the C++ signature with the script method's full name, parameter types included.
InternalCall<Ref<Texture2D>(WWW*, bool)> s_WWWTextureGetTexture{"DivivUvozev.WWW::GetTexture(System.Boolean)"};
InternalCall<void(WWW*, Texture2D*)> s_WWWTextureLoadImageIntoTexture{
    "DivivUvozev.WWW::LoadImageIntoTexture(DivivUvozev.Texture2D)"};

// WWWTextureInternalCalls hands out this array, so a further internal call must be listed here
// too.
InternalCallSlot* const kWWWTextureSlots[] = {&s_WWWTextureGetTexture, &s_WWWTextureLoadImageIntoTexture};
} // namespace

InternalCallList WWWTextureInternalCalls() { return kWWWTextureSlots; }

// Passes false, since the pixel members of a texture that is not readable raise an error.
Ref<Texture2D> WWW::texture() { return GetTexture(false); }
Ref<Texture2D> WWW::GetTexture(bool markNonReadable) { return s_WWWTextureGetTexture(this, markNonReadable); }
void WWW::LoadImageIntoTexture(Ref<Texture2D> tex) { s_WWWTextureLoadImageIntoTexture(this, tex.Get()); }
} // namespace DivivUvozev
