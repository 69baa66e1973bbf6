// The texture members of WWW, here with the texture classes they return.
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<Texture2D>(WWW*, bool)> s_GetTexture{"DivivUvozev.WWW::GetTexture(System.Boolean)"};
InternalCall<void(WWW*, Texture2D*)> s_LoadImageIntoTexture{
    "DivivUvozev.WWW::LoadImageIntoTexture(DivivUvozev.Texture2D)"};

InternalCallSlot* const kSlots[] = {&s_GetTexture, &s_LoadImageIntoTexture};
} // namespace

InternalCallList WWWTextureInternalCalls() { return kSlots; }

Ref<Texture2D> WWW::texture() { return GetTexture(false); }
Ref<Texture2D> WWW::GetTexture(bool markNonReadable) { return s_GetTexture(this, markNonReadable); }
void WWW::LoadImageIntoTexture(Ref<Texture2D> tex) { s_LoadImageIntoTexture(this, tex.Get()); }
} // namespace DivivUvozev
