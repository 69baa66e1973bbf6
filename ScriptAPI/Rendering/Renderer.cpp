#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<bool(Renderer*)> s_RendererGetEnabled{"DivivUvozev.Renderer::get_enabled()"};
InternalCall<void(Renderer*, bool)> s_RendererSetEnabled{"DivivUvozev.Renderer::set_enabled(System.Boolean)"};
InternalCall<void(Renderer*, bool)> s_RendererSetCastShadows{"DivivUvozev.Renderer::set_castShadows(System.Boolean)"};
InternalCall<void(Renderer*, bool)> s_RendererSetReceiveShadows{"DivivUvozev.Renderer::set_receiveShadows(System.Boolean)"};
InternalCall<Ref<Material>(Renderer*)> s_RendererGetMaterial{"DivivUvozev.Renderer::get_material()"};
InternalCall<void(Renderer*, Material*)> s_RendererSetMaterial{"DivivUvozev.Renderer::set_material(DivivUvozev.Material)"};
InternalCall<Ref<Material>(Renderer*)> s_RendererGetSharedMaterial{"DivivUvozev.Renderer::get_sharedMaterial()"};
InternalCall<void(Renderer*, Material*)> s_RendererSetSharedMaterial{
    "DivivUvozev.Renderer::set_sharedMaterial(DivivUvozev.Material)"};
InternalCall<Ref<System::Array>(Renderer*)> s_RendererGetMaterials{"DivivUvozev.Renderer::get_materials()"};
InternalCall<Bounds(Renderer*)> s_RendererGetBounds{"DivivUvozev.Renderer::get_bounds()"};
InternalCall<void(Renderer*, System::String*)> s_RendererSetSortingLayerName{
    "DivivUvozev.Renderer::set_sortingLayerName(System.String)"};
InternalCall<int32_t(Renderer*)> s_RendererGetSortingLayerID{"DivivUvozev.Renderer::get_sortingLayerID()"};
InternalCall<int32_t(Renderer*)> s_RendererGetSortingOrder{"DivivUvozev.Renderer::get_sortingOrder()"};
InternalCall<void(Renderer*, int32_t)> s_RendererSetSortingOrder{"DivivUvozev.Renderer::set_sortingOrder(System.Int32)"};

InternalCallSlot* const kRendererSlots[] = {&s_RendererGetEnabled, &s_RendererSetEnabled, &s_RendererGetBounds,
                                            &s_RendererSetCastShadows, &s_RendererSetReceiveShadows,
                                            &s_RendererGetMaterial, &s_RendererSetMaterial,
                                            &s_RendererGetSharedMaterial, &s_RendererSetSharedMaterial,
                                            &s_RendererGetMaterials, &s_RendererSetSortingLayerName,
                                            &s_RendererGetSortingLayerID, &s_RendererGetSortingOrder,
                                            &s_RendererSetSortingOrder};
} // namespace

InternalCallList RendererInternalCalls() { return kRendererSlots; }

bool Renderer::enabled() { return s_RendererGetEnabled(this); }
void Renderer::set_enabled(bool value) { s_RendererSetEnabled(this, value); }
void Renderer::set_castShadows(bool value) { s_RendererSetCastShadows(this, value); }
void Renderer::set_receiveShadows(bool value) { s_RendererSetReceiveShadows(this, value); }
Ref<Material> Renderer::material() { return s_RendererGetMaterial(this); }
void Renderer::set_material(Ref<Material> value) { s_RendererSetMaterial(this, value.Get()); }
Ref<Material> Renderer::sharedMaterial() { return s_RendererGetSharedMaterial(this); }
void Renderer::set_sharedMaterial(Ref<Material> value) { s_RendererSetSharedMaterial(this, value.Get()); }
System::ArrayOf<Ref<Material>> Renderer::materials() { return System::ArrayOf<Ref<Material>>(s_RendererGetMaterials(this)); }
Bounds Renderer::bounds() { return s_RendererGetBounds(this); }
void Renderer::set_sortingLayerName(Ref<System::String> value) { s_RendererSetSortingLayerName(this, value.Get()); }
int32_t Renderer::sortingLayerID() { return s_RendererGetSortingLayerID(this); }
int32_t Renderer::sortingOrder() { return s_RendererGetSortingOrder(this); }
void Renderer::set_sortingOrder(int32_t value) { s_RendererSetSortingOrder(this, value); }
} // namespace DivivUvozev
