#pragma once
// DivivUvozev.Terrain: the terrain component, a script behaviour. Its
// settings are script fields stored with the scene; the native terrain
// instance, made on first use, keeps the working copy. Every getter pushes
// the field to the instance when the two differ, every setter writes both.
#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Terrain/TerrainData.h"
#include "ScriptAPI/Terrain/TerrainTypes.h"

#include <string>
#include <vector>

namespace DivivUvozev
{
class Terrain : public MonoBehaviour
{
public:
    Ref<TerrainData> m_TerrainData;
    float m_TreeDistance = 5000.0f;
    float m_TreeBillboardDistance = 50.0f;
    float m_TreeCrossFadeLength = 5.0f;
    int32_t m_TreeMaximumFullLODCount = 50;
    float m_DetailObjectDistance = 80.0f;
    float m_DetailObjectDensity = 1.0f;
    float m_HeightmapPixelError = 5.0f;
    float m_SplatMapDistance = 1000.0f;
    int32_t m_HeightmapMaximumLOD = 0;
    bool m_CastShadows = true;
    int32_t m_LightmapIndex = -1;
    int32_t m_LightmapSize = 1024;
    bool m_DrawTreesAndFoliage = true;
    bool m_CollectDetailPatches = true;
    Ref<Material> m_MaterialTemplate;
    void* m_TerrainInstance = nullptr; // not serialized

    Ref<TerrainData> terrainData();
    void set_terrainData(Ref<TerrainData> value);
    float treeDistance();
    void set_treeDistance(float value);
    float treeBillboardDistance();
    void set_treeBillboardDistance(float value);
    float treeCrossFadeLength();
    void set_treeCrossFadeLength(float value);
    int32_t treeMaximumFullLODCount();
    void set_treeMaximumFullLODCount(int32_t value);
    float detailObjectDistance();
    void set_detailObjectDistance(float value);
    float detailObjectDensity();
    void set_detailObjectDensity(float value);
    float heightmapPixelError();
    void set_heightmapPixelError(float value);
    int32_t heightmapMaximumLOD();
    void set_heightmapMaximumLOD(int32_t value);
    float basemapDistance();
    void set_basemapDistance(float value);
    // The former name of basemapDistance.
    float splatmapDistance() { return basemapDistance(); }
    void set_splatmapDistance(float value) { set_basemapDistance(value); }
    int32_t lightmapIndex();
    void set_lightmapIndex(int32_t value);
    int32_t lightmapSize();
    void set_lightmapSize(int32_t value);
    bool castShadows();
    void set_castShadows(bool value);
    Ref<Material> materialTemplate();
    void set_materialTemplate(Ref<Material> value);
    bool drawTreesAndFoliage();
    void set_drawTreesAndFoliage(bool value);
    bool collectDetailPatches();
    void set_collectDetailPatches(bool value);
    // Kept by the instance only.
    TerrainRenderFlags editorRenderFlags();
    void set_editorRenderFlags(TerrainRenderFlags value);

    // Height of the surface above the terrain's position at the point's x and z.
    float SampleHeight(Vector3 worldPosition);
    void ApplyDelayedHeightmapModification();
    void AddTreeInstance(TreeInstance instance);
    // A neighbour that equals null clears that side.
    void SetNeighbors(Ref<Terrain> left, Ref<Terrain> top, Ref<Terrain> right, Ref<Terrain> bottom);
    Vector3 GetPosition();
    // Drops everything built for drawing; it is rebuilt when next drawn.
    void Flush();
    void RemoveTrees(Vector2 position, float radius, int32_t prototypeIndex);

    // Registers with the terrain module (user of the data, active terrain).
    void OnEnable();
    void OnDisable();

    static Ref<Terrain> activeTerrain();
    static System::ArrayOf<Ref<Terrain>> activeTerrains();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Terrain>& b);

    // Engine messages.
    void OnTerrainChanged(TerrainChangedFlags flags);
    void SetLightmapIndex(int32_t value) { set_lightmapIndex(value); }
    void ShiftLightmapIndex(int32_t offset) { set_lightmapIndex(lightmapIndex() + offset); }
    void OnDestroy();
    // A static game object "Terrain" with a terrain and a terrain collider,
    // both given the data (which may be null) and the terrain enabled.
    static Ref<GameObject> CreateTerrainGameObject(Ref<TerrainData> assignTerrain);
    // Re-registers every active terrain that lost its place among its data's users.
    static void ReconnectTerrainData();

    // The native instance, made and given every setting on first use.
    void* InstanceObject();

private:
    void PushSettings();
};

InternalCallList TerrainInternalCalls();
std::vector<std::string> CheckTerrainInternalCalls();
// Adds the terrain script classes to the engine image; after RegisterEngineImage. Runs once.
void RegisterTerrainClasses();
} // namespace DivivUvozev
