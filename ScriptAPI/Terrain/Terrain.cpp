/*
 * Connects the script-side Terrain component to an engine-side instance reached through internal
 * calls. The component's fields hold the settings, and InstanceObject creates the instance on
 * first need and pushes all of them to it. After that a setter writes both sides, while a getter
 * returns the field and corrects the instance if it differs. Other operations forward to the
 * instance, which OnDestroy releases. A new setting needs its field, a pair of call slots, entries
 * in kTerrainSlots and PushSettings, accessors and a line in DescribeScriptClass.
 */
#include "ScriptAPI/Terrain/Terrain.h"

#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Terrain/TerrainCollider.h"

namespace DivivUvozev
{
namespace
{
// The two shapes shared by the settings: the component first, then the instance pointer, then the
// value for a setter. Keeping the value type in the alias lets the helpers below check at compile
// time that a field and its calls agree.
template<class T> using Getter = InternalCall<T(Terrain*, void*)>;
template<class T> using Setter = InternalCall<void(Terrain*, void*, T)>;

// Each slot is bound by the full script signature in its string, so the parameter types in the
// text and those in the C++ template have to change together. For instance methods the component
// is the first C++ argument but is absent from the parameter list in the string.
InternalCall<void(Terrain*)> s_MakeSureObjectIsAlive{"DivivUvozev.Terrain::MakeSureObjectIsAlive()"};
InternalCall<void(Terrain*, void*)> s_Cleanup{"DivivUvozev.Terrain::Cleanup(System.IntPtr)"};
Getter<int32_t> s_GetEditorRenderFlags{"DivivUvozev.Terrain::GetEditorRenderFlags(System.IntPtr)"};
Setter<int32_t> s_SetEditorRenderFlags{"DivivUvozev.Terrain::SetEditorRenderFlags(System.IntPtr,System.Int32)"};
Getter<Ref<TerrainData>> s_GetTerrainData{"DivivUvozev.Terrain::Internal_GetTerrainData(System.IntPtr)"};
// Object settings are read as a Ref but written as a raw pointer, which is why they go through
// SyncedObject and not SyncedValue.
Setter<TerrainData*> s_SetTerrainData{
    "DivivUvozev.Terrain::Internal_SetTerrainData(System.IntPtr,DivivUvozev.TerrainData)"};
Getter<float> s_GetTreeDistance{"DivivUvozev.Terrain::Internal_GetTreeDistance(System.IntPtr)"};
Setter<float> s_SetTreeDistance{"DivivUvozev.Terrain::Internal_SetTreeDistance(System.IntPtr,System.Single)"};
Getter<float> s_GetTreeBillboardDistance{"DivivUvozev.Terrain::Internal_GetTreeBillboardDistance(System.IntPtr)"};
Setter<float> s_SetTreeBillboardDistance{
    "DivivUvozev.Terrain::Internal_SetTreeBillboardDistance(System.IntPtr,System.Single)"};
Getter<float> s_GetTreeCrossFadeLength{"DivivUvozev.Terrain::Internal_GetTreeCrossFadeLength(System.IntPtr)"};
Setter<float> s_SetTreeCrossFadeLength{"DivivUvozev.Terrain::Internal_SetTreeCrossFadeLength(System.IntPtr,System.Single)"};
Getter<int32_t> s_GetTreeMaximumFullLODCount{"DivivUvozev.Terrain::Internal_GetTreeMaximumFullLODCount(System.IntPtr)"};
Setter<int32_t> s_SetTreeMaximumFullLODCount{
    "DivivUvozev.Terrain::Internal_SetTreeMaximumFullLODCount(System.IntPtr,System.Int32)"};
Getter<float> s_GetDetailObjectDistance{"DivivUvozev.Terrain::Internal_GetDetailObjectDistance(System.IntPtr)"};
Setter<float> s_SetDetailObjectDistance{"DivivUvozev.Terrain::Internal_SetDetailObjectDistance(System.IntPtr,System.Single)"};
Getter<float> s_GetDetailObjectDensity{"DivivUvozev.Terrain::Internal_GetDetailObjectDensity(System.IntPtr)"};
Setter<float> s_SetDetailObjectDensity{"DivivUvozev.Terrain::Internal_SetDetailObjectDensity(System.IntPtr,System.Single)"};
Getter<float> s_GetHeightmapPixelError{"DivivUvozev.Terrain::Internal_GetHeightmapPixelError(System.IntPtr)"};
Setter<float> s_SetHeightmapPixelError{"DivivUvozev.Terrain::Internal_SetHeightmapPixelError(System.IntPtr,System.Single)"};
Getter<int32_t> s_GetHeightmapMaximumLOD{"DivivUvozev.Terrain::Internal_GetHeightmapMaximumLOD(System.IntPtr)"};
Setter<int32_t> s_SetHeightmapMaximumLOD{"DivivUvozev.Terrain::Internal_SetHeightmapMaximumLOD(System.IntPtr,System.Int32)"};
Getter<float> s_GetBasemapDistance{"DivivUvozev.Terrain::Internal_GetBasemapDistance(System.IntPtr)"};
Setter<float> s_SetBasemapDistance{"DivivUvozev.Terrain::Internal_SetBasemapDistance(System.IntPtr,System.Single)"};
Getter<int32_t> s_GetLightmapIndex{"DivivUvozev.Terrain::Internal_GetLightmapIndex(System.IntPtr)"};
Setter<int32_t> s_SetLightmapIndex{"DivivUvozev.Terrain::Internal_SetLightmapIndex(System.IntPtr,System.Int32)"};
Getter<int32_t> s_GetLightmapSize{"DivivUvozev.Terrain::Internal_GetLightmapSize(System.IntPtr)"};
Setter<int32_t> s_SetLightmapSize{"DivivUvozev.Terrain::Internal_SetLightmapSize(System.IntPtr,System.Int32)"};
Getter<bool> s_GetCastShadows{"DivivUvozev.Terrain::Internal_GetCastShadows(System.IntPtr)"};
Setter<bool> s_SetCastShadows{"DivivUvozev.Terrain::Internal_SetCastShadows(System.IntPtr,System.Boolean)"};
Getter<Ref<Material>> s_GetMaterialTemplate{"DivivUvozev.Terrain::Internal_GetMaterialTemplate(System.IntPtr)"};
Setter<Material*> s_SetMaterialTemplate{
    "DivivUvozev.Terrain::Internal_SetMaterialTemplate(System.IntPtr,DivivUvozev.Material)"};
Getter<bool> s_GetDrawTreesAndFoliage{"DivivUvozev.Terrain::Internal_GetDrawTreesAndFoliage(System.IntPtr)"};
Setter<bool> s_SetDrawTreesAndFoliage{"DivivUvozev.Terrain::Internal_SetDrawTreesAndFoliage(System.IntPtr,System.Boolean)"};
Getter<bool> s_GetCollectDetailPatches{"DivivUvozev.Terrain::Internal_GetCollectDetailPatches(System.IntPtr)"};
Setter<bool> s_SetCollectDetailPatches{"DivivUvozev.Terrain::Internal_SetCollectDetailPatches(System.IntPtr,System.Boolean)"};
// Structs go in by address, shown as & in the signature. The INTERNAL_CALL_ forms also list the
// Terrain itself as their first parameter, unlike the instance methods above.
InternalCall<float(Terrain*, void*, Vector3*)> s_SampleHeight{
    "DivivUvozev.Terrain::INTERNAL_CALL_Internal_SampleHeight(DivivUvozev.Terrain,System.IntPtr,DivivUvozev.Vector3&)"};
InternalCall<void(Terrain*, void*)> s_ApplyDelayedHeightmapModification{
    "DivivUvozev.Terrain::Internal_ApplyDelayedHeightmapModification(System.IntPtr)"};
InternalCall<void(Terrain*, void*, TreeInstance*)> s_AddTreeInstance{"DivivUvozev.Terrain::INTERNAL_CALL_Internal_AddTreeInstance(DivivUvozev.Terrain,System.IntPtr,DivivUvozev.TreeInstance&)"};
// The five pointers after the component are instance objects, not components: this terrain's own,
// then left, top, right and bottom.
InternalCall<void(Terrain*, void*, void*, void*, void*, void*)> s_SetNeighbors{"DivivUvozev.Terrain::Internal_SetNeighbors(System.IntPtr,System.IntPtr,System.IntPtr,System.IntPtr,System.IntPtr)"};
InternalCall<Vector3(Terrain*, void*)> s_GetPosition{"DivivUvozev.Terrain::Internal_GetPosition(System.IntPtr)"};
InternalCall<void(Terrain*, void*)> s_Flush{"DivivUvozev.Terrain::Internal_Flush(System.IntPtr)"};
InternalCall<void(Terrain*, void*, Vector2*, float, int32_t)> s_RemoveTrees{"DivivUvozev.Terrain::INTERNAL_CALL_Internal_RemoveTrees(DivivUvozev.Terrain,System.IntPtr,DivivUvozev.Vector2&,System.Single,"
    "System.Int32)"};
InternalCall<void(Terrain*, void*, TerrainChangedFlags)> s_OnTerrainChanged{
    "DivivUvozev.Terrain::Internal_OnTerrainChanged(System.IntPtr,DivivUvozev.TerrainChangedFlags)"};
InternalCall<void*(Terrain*)> s_Construct{"DivivUvozev.Terrain::Construct()"};
InternalCall<void(Terrain*, void*)> s_OnEnable{"DivivUvozev.Terrain::Internal_OnEnable(System.IntPtr)"};
InternalCall<void(Terrain*, void*)> s_OnDisable{"DivivUvozev.Terrain::Internal_OnDisable(System.IntPtr)"};
// This call and the next take no component or instance, so they can run without any Terrain at
// hand.
InternalCall<Ref<Terrain>()> s_GetActiveTerrain{"DivivUvozev.Terrain::get_activeTerrain()"};
InternalCall<System::ArrayOf<Ref<Terrain>>()> s_GetActiveTerrains{"DivivUvozev.Terrain::get_activeTerrains()"};
InternalCall<bool(TerrainData*, GameObject*)> s_HasUser{"DivivUvozev.TerrainData::HasUser(DivivUvozev.GameObject)"};

// The list that CheckTerrainInternalCalls hands on for checking. A slot declared above but not
// entered here would still compile and work, yet be left out of that check.
InternalCallSlot* const kTerrainSlots[] = {
    &s_MakeSureObjectIsAlive, &s_Cleanup, &s_GetEditorRenderFlags, &s_SetEditorRenderFlags, &s_GetTerrainData,
    &s_SetTerrainData, &s_GetTreeDistance, &s_SetTreeDistance, &s_GetTreeBillboardDistance,
    &s_SetTreeBillboardDistance, &s_GetTreeCrossFadeLength, &s_SetTreeCrossFadeLength, &s_GetTreeMaximumFullLODCount,
    &s_SetTreeMaximumFullLODCount, &s_GetDetailObjectDistance, &s_SetDetailObjectDistance, &s_GetDetailObjectDensity,
    &s_SetDetailObjectDensity, &s_GetHeightmapPixelError, &s_SetHeightmapPixelError, &s_GetHeightmapMaximumLOD,
    &s_SetHeightmapMaximumLOD, &s_GetBasemapDistance, &s_SetBasemapDistance, &s_GetLightmapIndex,
    &s_SetLightmapIndex, &s_GetLightmapSize, &s_SetLightmapSize, &s_GetCastShadows, &s_SetCastShadows,
    &s_GetMaterialTemplate, &s_SetMaterialTemplate, &s_GetDrawTreesAndFoliage, &s_SetDrawTreesAndFoliage,
    &s_GetCollectDetailPatches, &s_SetCollectDetailPatches, &s_SampleHeight, &s_ApplyDelayedHeightmapModification,
    &s_AddTreeInstance, &s_SetNeighbors, &s_GetPosition, &s_Flush, &s_RemoveTrees, &s_OnTerrainChanged,
    &s_Construct, &s_OnEnable, &s_OnDisable, &s_GetActiveTerrain, &s_GetActiveTerrains, &s_HasUser};

// A setting's getter: the field, pushed to the instance first when the
// instance holds another value.
template<class T> T SyncedValue(Terrain& terrain, T field, Getter<T>& get, Setter<T>& set)
{
    // Fetched once and used for both calls. If there was no instance, this creates it with all
    // fields already pushed.
    void* instance = terrain.InstanceObject();
    // The field wins over the instance. With 2000 in the field and 1500 in the instance, 2000 is
    // pushed and returned; with 2000 in both, only the read takes place. A value changed on the
    // engine side alone is thus overwritten at the next read.
    if (get(&terrain, instance) != field)
        set(&terrain, instance, field);
    return field;
}

// The counterpart of SyncedValue for object references. Equality is decided by
// Object::CompareBaseObjects and not by comparing pointers here, and the setter gets the raw
// pointer.
template<class T>
Ref<T> SyncedObject(Terrain& terrain, const Ref<T>& field, Getter<Ref<T>>& get, Setter<T*>& set)
{
    void* instance = terrain.InstanceObject();
    if (!Object::CompareBaseObjects(get(&terrain, instance), field))
        set(&terrain, instance, field.Get());
    return field;
}

// The field is written first, so if InstanceObject has to create the instance, the settings it
// pushes already include the new value. The set call that follows is then a repeat, but it is
// needed when the instance existed before. All three uses of T must agree, so an int field with a
// float call does not compile.
template<class T> void Store(Terrain& terrain, T& field, T value, Setter<T>& set)
{
    field = value;
    set(&terrain, terrain.InstanceObject(), value);
}

// Callers go on to use the pointer they have just tested, so they rely on Raise not returning.
void RaiseNullReference()
{
    ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
}

// Gives null for a missing neighbour and otherwise its instance, creating that instance if the
// neighbour has none yet.
void* InstanceOrZero(const Ref<Terrain>& terrain)
{
    return Object::CompareBaseObjects(terrain, nullptr) ? nullptr : terrain->InstanceObject();
}
} // namespace

InternalCallList TerrainInternalCalls() { return kTerrainSlots; }
// Includes the collider's list as well, since CreateTerrainGameObject and the registration below
// depend on both classes.
std::vector<std::string> CheckTerrainInternalCalls()
{
    return CheckInternalCallLists({TerrainInternalCalls(), TerrainColliderInternalCalls()});
}

// The single way to the engine-side instance for every method but PushSettings and the release in
// OnDestroy. A null m_TerrainInstance means none exists, so the next use after OnDestroy has
// cleared it would construct another.
void* Terrain::InstanceObject()
{
    // Runs before the cached pointer is looked at, so the check applies on each access and not
    // just at creation.
    s_MakeSureObjectIsAlive(this);
    if (m_TerrainInstance != nullptr)
        return m_TerrainInstance;
    // Stored before PushSettings runs, because that method reads the pointer from the field.
    m_TerrainInstance = s_Construct(this);
    PushSettings();
    return m_TerrainInstance;
}

// Brings a new instance in line with all sixteen setting fields. It uses m_TerrainInstance
// directly and expects it to be set. The editor render flags are not among them: they have no
// field here and live in the instance alone, so a newly made one starts with its own flags.
void Terrain::PushSettings()
{
    void* instance = m_TerrainInstance;
    s_SetTerrainData(this, instance, m_TerrainData.Get());
    s_SetTreeDistance(this, instance, m_TreeDistance);
    s_SetTreeBillboardDistance(this, instance, m_TreeBillboardDistance);
    s_SetTreeCrossFadeLength(this, instance, m_TreeCrossFadeLength);
    s_SetTreeMaximumFullLODCount(this, instance, m_TreeMaximumFullLODCount);
    s_SetDetailObjectDistance(this, instance, m_DetailObjectDistance);
    s_SetDetailObjectDensity(this, instance, m_DetailObjectDensity);
    s_SetHeightmapPixelError(this, instance, m_HeightmapPixelError);
    // The field is named for the splat map, while the call and the property speak of the base map;
    // all three are the same setting.
    s_SetBasemapDistance(this, instance, m_SplatMapDistance);
    s_SetHeightmapMaximumLOD(this, instance, m_HeightmapMaximumLOD);
    s_SetCastShadows(this, instance, m_CastShadows);
    s_SetLightmapIndex(this, instance, m_LightmapIndex);
    s_SetLightmapSize(this, instance, m_LightmapSize);
    s_SetDrawTreesAndFoliage(this, instance, m_DrawTreesAndFoliage);
    s_SetCollectDetailPatches(this, instance, m_CollectDetailPatches);
    s_SetMaterialTemplate(this, instance, m_MaterialTemplate.Get());
}

Ref<TerrainData> Terrain::terrainData() { return SyncedObject(*this, m_TerrainData, s_GetTerrainData, s_SetTerrainData); }
// Written out because Store needs the field and the call to share one type, and here the field is
// a Ref while the call takes a raw pointer. The field still comes first, for the reason given
// there. The argument is copied, not moved, as it is used again below.
void Terrain::set_terrainData(Ref<TerrainData> value)
{
    m_TerrainData = value;
    s_SetTerrainData(this, InstanceObject(), value.Get());
}
float Terrain::treeDistance() { return SyncedValue(*this, m_TreeDistance, s_GetTreeDistance, s_SetTreeDistance); }
void Terrain::set_treeDistance(float value) { Store(*this, m_TreeDistance, value, s_SetTreeDistance); }
// This and the getters that follow can write to the engine as well as read, since SyncedValue
// pushes the field on a mismatch. They also create the instance when there is none.
float Terrain::treeBillboardDistance()
{
    return SyncedValue(*this, m_TreeBillboardDistance, s_GetTreeBillboardDistance, s_SetTreeBillboardDistance);
}
void Terrain::set_treeBillboardDistance(float value)
{
    Store(*this, m_TreeBillboardDistance, value, s_SetTreeBillboardDistance);
}
float Terrain::treeCrossFadeLength()
{
    return SyncedValue(*this, m_TreeCrossFadeLength, s_GetTreeCrossFadeLength, s_SetTreeCrossFadeLength);
}
void Terrain::set_treeCrossFadeLength(float value) { Store(*this, m_TreeCrossFadeLength, value, s_SetTreeCrossFadeLength); }
int32_t Terrain::treeMaximumFullLODCount()
{
    return SyncedValue(*this, m_TreeMaximumFullLODCount, s_GetTreeMaximumFullLODCount, s_SetTreeMaximumFullLODCount);
}
void Terrain::set_treeMaximumFullLODCount(int32_t value)
{
    Store(*this, m_TreeMaximumFullLODCount, value, s_SetTreeMaximumFullLODCount);
}
float Terrain::detailObjectDistance()
{
    return SyncedValue(*this, m_DetailObjectDistance, s_GetDetailObjectDistance, s_SetDetailObjectDistance);
}
void Terrain::set_detailObjectDistance(float value)
{
    Store(*this, m_DetailObjectDistance, value, s_SetDetailObjectDistance);
}
float Terrain::detailObjectDensity()
{
    return SyncedValue(*this, m_DetailObjectDensity, s_GetDetailObjectDensity, s_SetDetailObjectDensity);
}
void Terrain::set_detailObjectDensity(float value) { Store(*this, m_DetailObjectDensity, value, s_SetDetailObjectDensity); }
float Terrain::heightmapPixelError()
{
    return SyncedValue(*this, m_HeightmapPixelError, s_GetHeightmapPixelError, s_SetHeightmapPixelError);
}
void Terrain::set_heightmapPixelError(float value) { Store(*this, m_HeightmapPixelError, value, s_SetHeightmapPixelError); }
int32_t Terrain::heightmapMaximumLOD()
{
    return SyncedValue(*this, m_HeightmapMaximumLOD, s_GetHeightmapMaximumLOD, s_SetHeightmapMaximumLOD);
}
void Terrain::set_heightmapMaximumLOD(int32_t value) { Store(*this, m_HeightmapMaximumLOD, value, s_SetHeightmapMaximumLOD); }
float Terrain::basemapDistance()
{
    return SyncedValue(*this, m_SplatMapDistance, s_GetBasemapDistance, s_SetBasemapDistance);
}
void Terrain::set_basemapDistance(float value) { Store(*this, m_SplatMapDistance, value, s_SetBasemapDistance); }
int32_t Terrain::lightmapIndex() { return SyncedValue(*this, m_LightmapIndex, s_GetLightmapIndex, s_SetLightmapIndex); }
void Terrain::set_lightmapIndex(int32_t value) { Store(*this, m_LightmapIndex, value, s_SetLightmapIndex); }
int32_t Terrain::lightmapSize() { return SyncedValue(*this, m_LightmapSize, s_GetLightmapSize, s_SetLightmapSize); }
void Terrain::set_lightmapSize(int32_t value) { Store(*this, m_LightmapSize, value, s_SetLightmapSize); }
bool Terrain::castShadows() { return SyncedValue(*this, m_CastShadows, s_GetCastShadows, s_SetCastShadows); }
void Terrain::set_castShadows(bool value) { Store(*this, m_CastShadows, value, s_SetCastShadows); }
Ref<Material> Terrain::materialTemplate()
{
    return SyncedObject(*this, m_MaterialTemplate, s_GetMaterialTemplate, s_SetMaterialTemplate);
}
// Follows the same pattern as set_terrainData: field first, then the raw pointer to the instance.
void Terrain::set_materialTemplate(Ref<Material> value)
{
    m_MaterialTemplate = value;
    s_SetMaterialTemplate(this, InstanceObject(), value.Get());
}
bool Terrain::drawTreesAndFoliage()
{
    return SyncedValue(*this, m_DrawTreesAndFoliage, s_GetDrawTreesAndFoliage, s_SetDrawTreesAndFoliage);
}
void Terrain::set_drawTreesAndFoliage(bool value) { Store(*this, m_DrawTreesAndFoliage, value, s_SetDrawTreesAndFoliage); }
bool Terrain::collectDetailPatches()
{
    return SyncedValue(*this, m_CollectDetailPatches, s_GetCollectDetailPatches, s_SetCollectDetailPatches);
}
void Terrain::set_collectDetailPatches(bool value)
{
    Store(*this, m_CollectDetailPatches, value, s_SetCollectDetailPatches);
}
// Reads straight from the instance with no field to compare against. The call carries the flags as
// a 32-bit integer, so they are cast here and back again in the setter.
TerrainRenderFlags Terrain::editorRenderFlags()
{
    return TerrainRenderFlags(s_GetEditorRenderFlags(this, InstanceObject()));
}
void Terrain::set_editorRenderFlags(TerrainRenderFlags value)
{
    s_SetEditorRenderFlags(this, InstanceObject(), int32_t(value));
}

// The argument is this function's own copy, and its address is good only until the call returns.
// The same holds for AddTreeInstance and RemoveTrees.
float Terrain::SampleHeight(Vector3 worldPosition) { return s_SampleHeight(this, InstanceObject(), &worldPosition); }
void Terrain::ApplyDelayedHeightmapModification() { s_ApplyDelayedHeightmapModification(this, InstanceObject()); }
void Terrain::AddTreeInstance(TreeInstance instance) { s_AddTreeInstance(this, InstanceObject(), &instance); }

// Null is accepted for any side that has no neighbour. The link is passed for this terrain only;
// the neighbours' own SetNeighbors is not called.
void Terrain::SetNeighbors(Ref<Terrain> left, Ref<Terrain> top, Ref<Terrain> right, Ref<Terrain> bottom)
{
    // The instances are fetched one statement at a time, which fixes the order in which missing
    // ones are created; C++ leaves the order of function arguments open.
    void* self = InstanceObject();
    void* l = InstanceOrZero(left);
    void* t = InstanceOrZero(top);
    void* r = InstanceOrZero(right);
    void* b = InstanceOrZero(bottom);
    s_SetNeighbors(this, self, l, t, r, b);
}

Vector3 Terrain::GetPosition() { return s_GetPosition(this, InstanceObject()); }
void Terrain::Flush() { s_Flush(this, InstanceObject()); }
void Terrain::RemoveTrees(Vector2 position, float radius, int32_t prototypeIndex)
{
    s_RemoveTrees(this, InstanceObject(), &position, radius, prototypeIndex);
}
void Terrain::OnTerrainChanged(TerrainChangedFlags flags) { s_OnTerrainChanged(this, InstanceObject(), flags); }
void Terrain::OnEnable() { s_OnEnable(this, InstanceObject()); }
void Terrain::OnDisable() { s_OnDisable(this, InstanceObject()); }

void Terrain::OnDestroy()
{
    // Goes through InstanceObject, so a component that never had an instance gets one here. The
    // pointer is therefore read only after this call, and that instance is released too.
    OnDisable();
    // Zeroed before the instance goes, so nothing reaches it afterwards.
    void* instance = m_TerrainInstance;
    m_TerrainInstance = nullptr;
    s_Cleanup(this, instance);
}

Ref<Terrain> Terrain::activeTerrain() { return s_GetActiveTerrain(); }
System::ArrayOf<Ref<Terrain>> Terrain::activeTerrains() { return s_GetActiveTerrains(); }

// Goes over the active terrains and treats three cases. One without data is disabled; one whose
// data already counts its game object as a user is left alone; any other is disabled and enabled
// again.
void Terrain::ReconnectTerrainData()
{
    const System::ArrayOf<Ref<Terrain>> terrains = activeTerrains();
    // The references are gathered first, so the loop below does not read the array while OnDisable
    // and OnEnable run.
    std::vector<Ref<Terrain>> list;
    for (int i = 0; i < terrains.Count(); ++i)
        list.push_back(terrains[i]);
    for (const Ref<Terrain>& terrain : list)
    {
        // Tests the reference itself before it is used, unlike the object comparison applied to
        // the data further down.
        if (terrain == nullptr)
            RaiseNullReference();
        // The getter may create the terrain's instance and push its fields, so the data tested
        // here is what the field holds.
        Ref<TerrainData> data = terrain->terrainData();
        if (Object::CompareBaseObjects(data, nullptr))
            terrain->OnDisable();
        else if (!data->HasUser(terrain->gameObject()))
        {
            terrain->OnDisable();
            terrain->OnEnable();
        }
    }
}

// Creates a static game object named "Terrain" with a Terrain and a TerrainCollider that share the
// same data. A null argument is not rejected here and is passed to both.
Ref<GameObject> Terrain::CreateTerrainGameObject(Ref<TerrainData> assignTerrain)
{
    auto types = System::ArrayOf<Ref<System::Type>>::New(2);
    types[0] = TypeOf<Terrain>();
    types[1] = TypeOf<TerrainCollider>();
    Ref<GameObject> created = GameObject::New(System::String::New("Terrain"), types);
    created->set_isStatic(true);
    Ref<Terrain> terrain = created->GetComponent<Terrain>();
    Ref<TerrainCollider> collider = created->GetComponent<TerrainCollider>();
    // Both components were requested in the type list, so a missing one is raised as an error
    // before either is used.
    if (terrain == nullptr || collider == nullptr)
        RaiseNullReference();
    // The collider gets its data first, then the terrain, whose setter also creates the instance
    // if needed. OnEnable comes last so that it runs with the data already in place.
    collider->set_terrainData(assignTerrain);
    terrain->set_terrainData(assignTerrain);
    terrain->OnEnable();
    return created;
}

// Asks the engine whether the given game object is recorded as a user of this data;
// ReconnectTerrainData bases its choice on the answer.
bool TerrainData::HasUser(Ref<GameObject> user) { return s_HasUser(this, user.Get()); }

// Registers the fields of the struct that AddTreeInstance passes by address. None carries a flag,
// unlike Terrain's instance pointer.
void TreeInstance::DescribeScriptClass(ScriptRuntime::ClassBuilder<TreeInstance>& b)
{
    b.Name("DivivUvozev", "TreeInstance")
        .Field("m_Position", &TreeInstance::m_Position)
        .Field("m_WidthScale", &TreeInstance::m_WidthScale)
        .Field("m_HeightScale", &TreeInstance::m_HeightScale)
        .Field("m_Color", &TreeInstance::m_Color)
        .Field("m_LightmapColor", &TreeInstance::m_LightmapColor)
        .Field("m_Index", &TreeInstance::m_Index)
        .Field("m_TemporaryDistance", &TreeInstance::m_TemporaryDistance);
}

void TerrainData::DescribeScriptClass(ScriptRuntime::ClassBuilder<TerrainData>& b)
{
    b.Name("DivivUvozev", "TerrainData").Base<Object>().Method<&TerrainData::HasUser>("HasUser");
}

// The setting fields are registered without flags, and the names in quotes identify them to the
// runtime. Properties such as treeDistance are not listed, so what is described is the stored
// fields and the methods below them.
void Terrain::DescribeScriptClass(ScriptRuntime::ClassBuilder<Terrain>& b)
{
    // Applied to the instance pointer alone. An address means nothing outside the running process,
    // so it must not be saved with the component; a loaded one starts from null and builds its
    // own.
    const uint32_t hidden = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("DivivUvozev", "Terrain")
        .Base<MonoBehaviour>()
        .Field("m_TerrainData", &Terrain::m_TerrainData)
        .Field("m_TreeDistance", &Terrain::m_TreeDistance)
        .Field("m_TreeBillboardDistance", &Terrain::m_TreeBillboardDistance)
        .Field("m_TreeCrossFadeLength", &Terrain::m_TreeCrossFadeLength)
        .Field("m_TreeMaximumFullLODCount", &Terrain::m_TreeMaximumFullLODCount)
        .Field("m_DetailObjectDistance", &Terrain::m_DetailObjectDistance)
        .Field("m_DetailObjectDensity", &Terrain::m_DetailObjectDensity)
        .Field("m_HeightmapPixelError", &Terrain::m_HeightmapPixelError)
        .Field("m_SplatMapDistance", &Terrain::m_SplatMapDistance)
        .Field("m_HeightmapMaximumLOD", &Terrain::m_HeightmapMaximumLOD)
        .Field("m_CastShadows", &Terrain::m_CastShadows)
        .Field("m_LightmapIndex", &Terrain::m_LightmapIndex)
        .Field("m_LightmapSize", &Terrain::m_LightmapSize)
        .Field("m_DrawTreesAndFoliage", &Terrain::m_DrawTreesAndFoliage)
        .Field("m_CollectDetailPatches", &Terrain::m_CollectDetailPatches)
        .Field("m_MaterialTemplate", &Terrain::m_MaterialTemplate)
        .Field("m_TerrainInstance", &Terrain::m_TerrainInstance, hidden)
        .Method<&Terrain::OnEnable>("OnEnable")
        .Method<&Terrain::OnDisable>("OnDisable")
        .Method<&Terrain::OnDestroy>("OnDestroy")
        .Method<&Terrain::OnTerrainChanged>("OnTerrainChanged")
        .Method<&Terrain::SetLightmapIndex>("SetLightmapIndex")
        .Method<&Terrain::ShiftLightmapIndex>("ShiftLightmapIndex")
        .Method<&Terrain::ReconnectTerrainData>("ReconnectTerrainData")
        .Method<&Terrain::CreateTerrainGameObject>("CreateTerrainGameObject");
}

// A second call under the same runtime state returns at the guard and adds nothing.
void RegisterTerrainClasses()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<TerrainChangedFlags>()->registered)
        return;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    // Must stay in this function, since its registered mark is what the guard reads. If it were
    // registered elsewhere beforehand, all the classes below would be skipped.
    ScriptRuntime::ClassBuilder<TerrainChangedFlags>(image).Name("DivivUvozev", "TerrainChangedFlags");
    ScriptRuntime::ClassBuilder<TerrainRenderFlags>(image).Name("DivivUvozev", "TerrainRenderFlags");
    ScriptRuntime::RegisterClass<TreeInstance>(image);
    ScriptRuntime::RegisterClass<TerrainData>(image);
    ScriptRuntime::RegisterClass<Terrain>(image);
    ScriptRuntime::RegisterClass<TerrainCollider>(image);
}
} // namespace DivivUvozev
