#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<Material>(Font*)> s_GetMaterial{"DivivUvozev.Font::get_material()"};
InternalCall<bool(Font*, char16_t)> s_HasCharacter{"DivivUvozev.Font::HasCharacter(System.Char)"};
InternalCall<bool(Font*)> s_GetDynamic{"DivivUvozev.Font::get_dynamic()"};
InternalCall<int32_t(Font*)> s_GetFontSize{"DivivUvozev.Font::get_fontSize()"};

// In the order the natives are registered.
InternalCallSlot* const kSlots[] = {&s_GetMaterial, &s_HasCharacter, &s_GetDynamic, &s_GetFontSize};
} // namespace

InternalCallList FontInternalCalls() { return kSlots; }

Ref<Material> Font::material() { return s_GetMaterial(this); }
bool Font::HasCharacter(char16_t c) { return s_HasCharacter(this, c); }
bool Font::dynamic() { return s_GetDynamic(this); }
int32_t Font::fontSize() { return s_GetFontSize(this); }
} // namespace DivivUvozev
