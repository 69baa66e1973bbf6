#include "Runtime/ScriptBindings/Terrain/TerrainBindings.h"

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "ScriptAPI/Terrain/Terrain.h"
#include "ScriptAPI/Terrain/TerrainCollider.h"

#include <memory>
#include <vector>

namespace
{
namespace S = DivivUvozev;

TerrainInstance& Instance(void* handle) { return *static_cast<TerrainInstance*>(handle); }
TerrainInstance* InstanceOrNull(void* handle) { return static_cast<TerrainInstance*>(handle); }

template<auto Field> auto GetSetting(S::Terrain*, void* handle) { return Instance(handle).*Field; }
template<auto Field, class T> void SetSetting(S::Terrain*, void* handle, T value) { Instance(handle).*Field = value; }

void MakeSureObjectIsAlive(S::Terrain* self) { (void)ScriptingObjectTo<MonoBehaviour>(self); }

void Cleanup(S::Terrain*, void* handle) { delete InstanceOrNull(handle); }

Ref<S::TerrainData> GetTerrainData(S::Terrain*, void* handle)
{
    return ScriptingWrapperFor<S::TerrainData>(Instance(handle).GetTerrainData());
}
void SetTerrainData(S::Terrain*, void* handle, S::TerrainData* value)
{
    Instance(handle).m_TerrainData = PPtr<TerrainData>(PPtrFromScriptingObject(value).GetInstanceID());
}
void SetDetailObjectDensity(S::Terrain*, void* handle, float value) { Instance(handle).SetDetailObjectDensity(value); }
void SetLightmapIndex(S::Terrain*, void* handle, int32_t value) { Instance(handle).SetLightmapIndex(value); }
void SetLightmapSize(S::Terrain*, void* handle, int32_t value) { Instance(handle).SetLightmapSize(value); }
Ref<S::Material> GetMaterialTemplate(S::Terrain*, void* handle)
{
    return ScriptingWrapperFor<S::Material>(Instance(handle).GetMaterialTemplate());
}
void SetMaterialTemplate(S::Terrain*, void* handle, S::Material* value)
{
    Ruvov::Material* material = ScriptingObjectTo<Ruvov::Material>(value);
    Instance(handle).m_MaterialTemplate = material;
}

float SampleHeight(S::Terrain*, void* handle, S::Vector3* worldPosition)
{
    return Instance(handle).SampleHeight(ToEngine(*worldPosition));
}
void ApplyDelayedHeightmapModification(S::Terrain*, void* handle) { Instance(handle).ApplyDelayedHeightmapModification(); }
void AddTreeInstance(S::Terrain*, void* handle, S::TreeInstance* tree)
{
    TreeInstance engineTree;
    engineTree.position = ToEngine(tree->m_Position);
    engineTree.widthScale = tree->m_WidthScale;
    engineTree.heightScale = tree->m_HeightScale;
    engineTree.color = ColorRGBA32(tree->m_Color.r, tree->m_Color.g, tree->m_Color.b, tree->m_Color.a);
    engineTree.lightmapColor = ColorRGBA32(tree->m_LightmapColor.r, tree->m_LightmapColor.g, tree->m_LightmapColor.b,
                                           tree->m_LightmapColor.a);
    engineTree.index = tree->m_Index;
    engineTree.temporaryDistance = tree->m_TemporaryDistance;
    Instance(handle).AddTreeInstance(engineTree);
}
void SetNeighbors(S::Terrain*, void* handle, void* left, void* top, void* right, void* bottom)
{
    Instance(handle).SetNeighbors(InstanceOrNull(left), InstanceOrNull(top), InstanceOrNull(right),
                                  InstanceOrNull(bottom));
}
S::Vector3 GetPosition(S::Terrain*, void* handle) { return ToScript(Instance(handle).GetPosition()); }
void Flush(S::Terrain*, void* handle) { Instance(handle).Flush(); }
void RemoveTrees(S::Terrain*, void* handle, S::Vector2* position, float radius, int32_t prototypeIndex)
{
    Instance(handle).RemoveTrees(ToEngine(*position), radius, prototypeIndex);
}
void OnTerrainChanged(S::Terrain*, void* handle, S::TerrainChangedFlags flags)
{
    Instance(handle).OnTerrainChanged(int(flags));
}

void* Construct(S::Terrain* self)
{
    MonoBehaviour& behaviour = ScriptingObjectToChecked<MonoBehaviour>(self);
    Ruvov::GameObject* gameObject = behaviour.GetGameObjectPtr();
    if (gameObject == nullptr)
        RaiseNullReferenceExceptionForObject(self);
    return new TerrainInstance(*gameObject);
}

void OnEnable(S::Terrain*, void* handle)
{
    TerrainInstance& terrain = Instance(handle);
    terrain.AddUserToTerrainData();
    if (TerrainManager* manager = GetTerrainManager())
        manager->AddTerrainAndSetActive(&terrain);
}

void OnDisable(S::Terrain*, void* handle)
{
    TerrainInstance& terrain = Instance(handle);
    if (TerrainManager* manager = GetTerrainManager())
        manager->RemoveTerrain(&terrain);
    terrain.RemoveUserFromTerrainData();
    terrain.Flush();
}

// The first component of the terrain's game object whose script class is
// exactly DivivUvozev.Terrain.
Ref<S::Terrain> ScriptComponentOf(const TerrainInstance* terrain)
{
    if (terrain == nullptr)
        return nullptr;
    Ruvov::GameObject& gameObject = terrain->GetGameObject();
    ScriptRuntime::Class* terrainClass = ScriptRuntime::ClassOf<S::Terrain>();
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Ruvov::Component* component = gameObject.GetComponentAt(i);
        if (component == nullptr || !component->IsDerivedFrom(MonoBehaviour::kClassID))
            continue;
        const MonoBehaviour* behaviour = static_cast<const MonoBehaviour*>(component);
        if (behaviour->GetClass() == terrainClass)
            return Ref<S::Terrain>(S::ScriptAs<S::Terrain>(behaviour->GetInstance()));
    }
    return nullptr;
}

Ref<S::Terrain> GetActiveTerrain()
{
    const TerrainManager* manager = GetTerrainManager();
    return manager ? ScriptComponentOf(manager->GetActiveTerrain()) : nullptr;
}

System::ArrayOf<Ref<S::Terrain>> GetActiveTerrains()
{
    const TerrainManager* manager = GetTerrainManager();
    const std::vector<TerrainInstance*> terrains = manager ? manager->GetActiveTerrains() : std::vector<TerrainInstance*>{};
    System::ArrayOf<Ref<S::Terrain>> result = System::ArrayOf<Ref<S::Terrain>>::New(int(terrains.size()));
    for (size_t i = 0; i < terrains.size(); ++i)
        result[int(i)] = ScriptComponentOf(terrains[i]);
    return result;
}

bool HasUser(S::TerrainData* self, S::GameObject* user)
{
    const TerrainData& data = ScriptingObjectToChecked<TerrainData>(self);
    return data.HasUser(ScriptingObjectTo<Ruvov::GameObject>(user));
}

void SetColliderTerrainData(S::TerrainCollider* self, S::TerrainData* value)
{
    ScriptingObjectToChecked<TerrainCollider>(self).SetTerrainData(
        PPtr<TerrainData>(PPtrFromScriptingObject(value).GetInstanceID()));
}
} // namespace

void RegisterTerrainBindings()
{
    using T = TerrainInstance;
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Terrain::MakeSureObjectIsAlive", &MakeSureObjectIsAlive},
        {"DivivUvozev.Terrain::Cleanup", &Cleanup},
        {"DivivUvozev.Terrain::GetEditorRenderFlags", &GetSetting<&T::m_RenderFlags>},
        {"DivivUvozev.Terrain::SetEditorRenderFlags", &SetSetting<&T::m_RenderFlags, int32_t>},
        {"DivivUvozev.Terrain::Internal_GetTerrainData", &GetTerrainData},
        {"DivivUvozev.Terrain::Internal_SetTerrainData", &SetTerrainData},
        {"DivivUvozev.Terrain::Internal_GetTreeDistance", &GetSetting<&T::m_TreeDistance>},
        {"DivivUvozev.Terrain::Internal_SetTreeDistance", &SetSetting<&T::m_TreeDistance, float>},
        {"DivivUvozev.Terrain::Internal_GetTreeBillboardDistance", &GetSetting<&T::m_TreeBillboardDistance>},
        {"DivivUvozev.Terrain::Internal_SetTreeBillboardDistance", &SetSetting<&T::m_TreeBillboardDistance, float>},
        {"DivivUvozev.Terrain::Internal_GetTreeCrossFadeLength", &GetSetting<&T::m_TreeCrossFadeLength>},
        {"DivivUvozev.Terrain::Internal_SetTreeCrossFadeLength", &SetSetting<&T::m_TreeCrossFadeLength, float>},
        {"DivivUvozev.Terrain::Internal_GetTreeMaximumFullLODCount", &GetSetting<&T::m_TreeMaximumFullLODCount>},
        {"DivivUvozev.Terrain::Internal_SetTreeMaximumFullLODCount",
         &SetSetting<&T::m_TreeMaximumFullLODCount, int32_t>},
        {"DivivUvozev.Terrain::Internal_GetDetailObjectDistance", &GetSetting<&T::m_DetailObjectDistance>},
        {"DivivUvozev.Terrain::Internal_SetDetailObjectDistance", &SetSetting<&T::m_DetailObjectDistance, float>},
        {"DivivUvozev.Terrain::Internal_GetDetailObjectDensity", &GetSetting<&T::m_DetailObjectDensity>},
        {"DivivUvozev.Terrain::Internal_SetDetailObjectDensity", &SetDetailObjectDensity},
        {"DivivUvozev.Terrain::Internal_GetHeightmapPixelError", &GetSetting<&T::m_HeightmapPixelError>},
        {"DivivUvozev.Terrain::Internal_SetHeightmapPixelError", &SetSetting<&T::m_HeightmapPixelError, float>},
        {"DivivUvozev.Terrain::Internal_GetHeightmapMaximumLOD", &GetSetting<&T::m_HeightmapMaximumLOD>},
        {"DivivUvozev.Terrain::Internal_SetHeightmapMaximumLOD", &SetSetting<&T::m_HeightmapMaximumLOD, int32_t>},
        {"DivivUvozev.Terrain::Internal_GetBasemapDistance", &GetSetting<&T::m_BasemapDistance>},
        {"DivivUvozev.Terrain::Internal_SetBasemapDistance", &SetSetting<&T::m_BasemapDistance, float>},
        {"DivivUvozev.Terrain::Internal_GetLightmapIndex", &GetSetting<&T::m_LightmapIndex>},
        {"DivivUvozev.Terrain::Internal_SetLightmapIndex", &SetLightmapIndex},
        {"DivivUvozev.Terrain::Internal_GetLightmapSize", &GetSetting<&T::m_LightmapSize>},
        {"DivivUvozev.Terrain::Internal_SetLightmapSize", &SetLightmapSize},
        {"DivivUvozev.Terrain::Internal_GetCastShadows", &GetSetting<&T::m_CastShadows>},
        {"DivivUvozev.Terrain::Internal_SetCastShadows", &SetSetting<&T::m_CastShadows, bool>},
        {"DivivUvozev.Terrain::Internal_GetMaterialTemplate", &GetMaterialTemplate},
        {"DivivUvozev.Terrain::Internal_SetMaterialTemplate", &SetMaterialTemplate},
        {"DivivUvozev.Terrain::Internal_GetDrawTreesAndFoliage", &GetSetting<&T::m_DrawTreesAndFoliage>},
        {"DivivUvozev.Terrain::Internal_SetDrawTreesAndFoliage", &SetSetting<&T::m_DrawTreesAndFoliage, bool>},
        {"DivivUvozev.Terrain::Internal_GetCollectDetailPatches", &GetSetting<&T::m_CollectDetailPatches>},
        {"DivivUvozev.Terrain::Internal_SetCollectDetailPatches", &SetSetting<&T::m_CollectDetailPatches, bool>},
        {"DivivUvozev.Terrain::INTERNAL_CALL_Internal_SampleHeight", &SampleHeight},
        {"DivivUvozev.Terrain::Internal_ApplyDelayedHeightmapModification", &ApplyDelayedHeightmapModification},
        {"DivivUvozev.Terrain::INTERNAL_CALL_Internal_AddTreeInstance", &AddTreeInstance},
        {"DivivUvozev.Terrain::Internal_SetNeighbors", &SetNeighbors},
        {"DivivUvozev.Terrain::Internal_GetPosition", &GetPosition},
        {"DivivUvozev.Terrain::Internal_Flush", &Flush},
        {"DivivUvozev.Terrain::INTERNAL_CALL_Internal_RemoveTrees", &RemoveTrees},
        {"DivivUvozev.Terrain::Internal_OnTerrainChanged", &OnTerrainChanged},
        {"DivivUvozev.Terrain::Construct", &Construct},
        {"DivivUvozev.Terrain::Internal_OnEnable", &OnEnable},
        {"DivivUvozev.Terrain::Internal_OnDisable", &OnDisable},
        {"DivivUvozev.Terrain::get_activeTerrain", &GetActiveTerrain},
        {"DivivUvozev.Terrain::get_activeTerrains", &GetActiveTerrains},
        {"DivivUvozev.TerrainData::HasUser", &HasUser},
        {"DivivUvozev.TerrainCollider::set_terrainData", &SetColliderTerrainData},
    };
    RegisterInternalCalls(calls);
}

void InstallTerrainBindings()
{
    AddInternalCallArea({&RegisterTerrainBindings, &DivivUvozev::CheckTerrainInternalCalls});
}
