/*
 * Reads a font's material through one internal-call slot, which FontMaterialInternalCalls lists;
 * the material is fetched anew on each call.
 */
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<Material>(Font*)> s_GetMaterial{"DivivUvozev.Font::get_material()"};

InternalCallSlot* const kFontSlots[] = {&s_GetMaterial};
} // namespace

InternalCallList FontMaterialInternalCalls() { return kFontSlots; }

Ref<Material> Font::material() { return s_GetMaterial(this); }
} // namespace DivivUvozev
