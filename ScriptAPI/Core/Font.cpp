#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"

// The members of Font that need no rendering type; material() lives with
// Material in the rendering area.
namespace DivivUvozev
{
namespace
{
InternalCall<bool(Font*, char16_t)> s_HasCharacter{"DivivUvozev.Font::HasCharacter(System.Char)"};
InternalCall<bool(Font*)> s_GetDynamic{"DivivUvozev.Font::get_dynamic()"};
InternalCall<int32_t(Font*)> s_GetFontSize{"DivivUvozev.Font::get_fontSize()"};

InternalCallSlot* const kFontSlots[] = {&s_HasCharacter, &s_GetDynamic, &s_GetFontSize};
} // namespace

InternalCallList FontInternalCalls() { return kFontSlots; }

bool Font::HasCharacter(char16_t c) { return s_HasCharacter(this, c); }
bool Font::dynamic() { return s_GetDynamic(this); }
int32_t Font::fontSize() { return s_GetFontSize(this); }
Ref<Font::FontTextureRebuildCallback> Font::textureRebuildCallback() const { return m_FontTextureRebuildCallback; }
void Font::set_textureRebuildCallback(Ref<FontTextureRebuildCallback> value) { m_FontTextureRebuildCallback = std::move(value); }
} // namespace DivivUvozev
