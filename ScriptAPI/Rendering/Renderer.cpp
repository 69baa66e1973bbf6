#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<bool(Renderer*)> s_GetEnabled{"DivivUvozev.Renderer::get_enabled()"};
InternalCall<void(Renderer*, bool)> s_SetEnabled{"DivivUvozev.Renderer::set_enabled(System.Boolean)"};
InternalCall<void(Renderer*, bool)> s_SetCastShadows{"DivivUvozev.Renderer::set_castShadows(System.Boolean)"};
InternalCall<void(Renderer*, bool)> s_SetReceiveShadows{"DivivUvozev.Renderer::set_receiveShadows(System.Boolean)"};
InternalCall<Ref<Material>(Renderer*)> s_GetMaterial{"DivivUvozev.Renderer::get_material()"};
InternalCall<void(Renderer*, Material*)> s_SetMaterial{"DivivUvozev.Renderer::set_material(DivivUvozev.Material)"};
InternalCall<Ref<Material>(Renderer*)> s_GetSharedMaterial{"DivivUvozev.Renderer::get_sharedMaterial()"};
InternalCall<void(Renderer*, Material*)> s_SetSharedMaterial{
    "DivivUvozev.Renderer::set_sharedMaterial(DivivUvozev.Material)"};
InternalCall<Ref<System::Array>(Renderer*)> s_GetMaterials{"DivivUvozev.Renderer::get_materials()"};
InternalCall<Bounds(Renderer*)> s_GetBounds{"DivivUvozev.Renderer::get_bounds()"};
InternalCall<void(Renderer*, System::String*)> s_SetSortingLayerName{
    "DivivUvozev.Renderer::set_sortingLayerName(System.String)"};
InternalCall<int32_t(Renderer*)> s_GetSortingLayerID{"DivivUvozev.Renderer::get_sortingLayerID()"};
InternalCall<int32_t(Renderer*)> s_GetSortingOrder{"DivivUvozev.Renderer::get_sortingOrder()"};
InternalCall<void(Renderer*, int32_t)> s_SetSortingOrder{"DivivUvozev.Renderer::set_sortingOrder(System.Int32)"};

InternalCallSlot* const kSlots[] = {&s_GetEnabled, &s_SetEnabled, &s_GetBounds, &s_SetCastShadows, &s_SetReceiveShadows, &s_GetMaterial,
                                    &s_SetMaterial, &s_GetSharedMaterial, &s_SetSharedMaterial, &s_GetMaterials,
                                    &s_SetSortingLayerName, &s_GetSortingLayerID, &s_GetSortingOrder,
                                    &s_SetSortingOrder};
} // namespace

InternalCallList RendererInternalCalls() { return kSlots; }

bool Renderer::enabled() { return s_GetEnabled(this); }
void Renderer::set_enabled(bool value) { s_SetEnabled(this, value); }
void Renderer::set_castShadows(bool value) { s_SetCastShadows(this, value); }
void Renderer::set_receiveShadows(bool value) { s_SetReceiveShadows(this, value); }
Ref<Material> Renderer::material() { return s_GetMaterial(this); }
void Renderer::set_material(Ref<Material> value) { s_SetMaterial(this, value.Get()); }
Ref<Material> Renderer::sharedMaterial() { return s_GetSharedMaterial(this); }
void Renderer::set_sharedMaterial(Ref<Material> value) { s_SetSharedMaterial(this, value.Get()); }
System::ArrayOf<Ref<Material>> Renderer::materials() { return System::ArrayOf<Ref<Material>>(s_GetMaterials(this)); }
Bounds Renderer::bounds() { return s_GetBounds(this); }
void Renderer::set_sortingLayerName(Ref<System::String> value) { s_SetSortingLayerName(this, value.Get()); }
int32_t Renderer::sortingLayerID() { return s_GetSortingLayerID(this); }
int32_t Renderer::sortingOrder() { return s_GetSortingOrder(this); }
void Renderer::set_sortingOrder(int32_t value) { s_SetSortingOrder(this, value); }
} // namespace DivivUvozev
