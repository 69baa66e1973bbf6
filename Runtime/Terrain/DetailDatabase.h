#pragma once
// The terrain's detail objects (grass and small meshes): prototypes and a
// grid of patches holding per-layer object counts. It also stores the tree
// database's two lists in its serialized form. At run time each prototype
// becomes reusable geometry and every patch a mesh per render mode, its
// instances placed by a generator reseeded per sample cell, so a patch
// rebuilds identically.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <cstdint>
#include <string>
#include <vector>

class Mesh;
class TerrainData;

enum DetailRenderMode
{
    kDetailBillboard = 0,
    kDetailMeshLit = 1,
    kDetailGrass = 2,
};

struct DetailPatch
{
    AABB bounds;
    bool dirty = false; // run time only
    std::vector<uint8_t> layerIndices;
    std::vector<uint8_t> numberOfObjects;

    static const char* GetTypeString() { return "DetailPatch"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(bounds, "bounds");
        transfer.Transfer(layerIndices, "layerIndices");
        transfer.Align();
        transfer.Transfer(numberOfObjects, "numberOfObjects");
        transfer.Align();
    }
};

struct DetailPrototype
{
    PPtr<Ruvov::GameObject> prototype;
    PPtr<Texture2D> prototypeTexture;
    float minWidth = 1.0f;
    float maxWidth = 2.0f;
    float minHeight = 1.0f;
    float maxHeight = 2.0f;
    float noiseSpread = 10.0f;
    float bendFactor = 1.0f;
    ColorRGBAf healthyColor{67.0f / 255.0f, 249.0f / 255.0f, 42.0f / 255.0f, 1.0f};
    ColorRGBAf dryColor{205.0f / 255.0f, 188.0f / 255.0f, 26.0f / 255.0f, 1.0f};
    float lightmapFactor = 1.0f;
    int renderMode = kDetailGrass;
    int usePrototypeMesh = 0;
    // Run time: the geometry one instance copies; empty when the prototype
    // failed validation.
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<uint16_t> triangles;
    // Run time: what the patch meshes need to know of `triangles`, worked
    // out whenever the geometry is built or dropped.
    struct TriangleFacts
    {
        std::size_t count = 0;       // the triangle list's length they were worked out for
        std::size_t vertexCount = 0; // and the vertex list's
        bool ownVertices = false;   // every index names one of the prototype's vertices
        bool inVertexOrder = false; // and names every one, each first named in vertex order
        uint16_t lowest = 0, highest = 0;
    };
    TriangleFacts triangleFacts;
    void NoteTriangles() { triangleFacts = WorkOutTriangleFacts(); }
    TriangleFacts WorkOutTriangleFacts() const;

    static const char* GetTypeString() { return "DetailPrototype"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            transfer.SetVersion(2);
        transfer.Transfer(prototype, "prototype");
        transfer.Transfer(prototypeTexture, "prototypeTexture");
        transfer.Transfer(minWidth, "minWidth");
        transfer.Transfer(maxWidth, "maxWidth");
        transfer.Transfer(minHeight, "minHeight");
        transfer.Transfer(maxHeight, "maxHeight");
        transfer.Transfer(noiseSpread, "noiseSpread");
        transfer.Transfer(bendFactor, "bendFactor");
        transfer.Transfer(healthyColor, "healthyColor");
        transfer.Transfer(dryColor, "dryColor");
        transfer.Transfer(lightmapFactor, "lightmapFactor");
        transfer.Transfer(renderMode, "renderMode");
        transfer.Transfer(usePrototypeMesh, "usePrototypeMesh");
    }
};

class DetailDatabase
{
public:
    DetailDatabase(TerrainData& owner, TreeDatabase& trees) : m_Owner(owner), m_TreeDatabase(trees) {}
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    static const char* GetTypeString() { return "DetailDatabase"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void MarkPrototypesDirty() { m_PrototypesDirty = true; }
    bool ArePrototypesDirty() const { return m_PrototypesDirty; }
    void UpdatePrototypesIfDirty();
    // Rebuilds the prototypes' geometry and packs their textures into the
    // atlas, moving their uvs into their rectangles. Clears the dirty flag.
    void UpdatePrototypes();
    // The loading thread's half of the atlas: packs m_PreloadTextureAtlasData
    // (one texture per prototype) into an unregistered texture, uploaded by
    // the next UpdatePrototypes. Nothing when any entry is not a Texture2D.
    void PackPreloadedAtlas();
    Texture2D* GetAtlasTexture() const { return m_Atlas; }
    bool HasPreloadedAtlas() const { return m_PreloadedAtlas != nullptr; }
    // Fills every prototype's geometry; slot i of `textures` gets prototype
    // i's texture or null.
    void BuildPrototypeGeometry(std::vector<Texture2D*>& textures);
    // Stored patches are outside input: a layer index past the prototypes,
    // a count list that is not S x S per layer, or a patch list that is not
    // m_PatchCount squared would be read out of bounds. Such patches lose
    // their details (all of them for a bad list or sample count), with an
    // error naming the asset.
    void CheckPatches(const std::string& assetName);

    const std::vector<DetailPatch>& GetPatches() const { return m_Patches; }
    // For changing the patches: moves the patches version first.
    std::vector<DetailPatch>& EditPatches()
    {
        ++m_PatchesVersion;
        return m_Patches;
    }
    // Moves whenever the patches may have changed (edited, read, checked).
    std::uint32_t GetPatchesVersion() const { return m_PatchesVersion; }
    bool IsPatchEmpty(int x, int z) const { return m_Patches[size_t(x + z * m_PatchCount)].numberOfObjects.empty(); }
    bool IsPatchDirty(int x, int z) const { return m_Patches[size_t(x + z * m_PatchCount)].dirty; }
    // The patch's detail mesh for one render mode in terrain-local
    // coordinates, or null when it has no instances; the caller owns it.
    Mesh* CreatePatchMesh(int x, int z, const Vector3f& terrainSize, int renderMode, float density);
    void CountPatchGeometry(const DetailPatch& patch, int renderMode, float density, int& vertexCount,
                            int& indexCount) const;
    void FillPatchMesh(Mesh& mesh, int x, int z, const Vector3f& terrainSize, int renderMode, float density,
                       int vertexCapacity, int indexCapacity);

    static constexpr int kMaxPatchVertices = 50000;
    static constexpr int kMaxPatchSamples = 64;
    // The ordered-dither threshold of a sample cell, 1 to 64.
    static int DitherThreshold(int sampleColumn, int sampleRow);
    // The number of instances `count` objects give at `density` in a cell.
    static int DitheredCount(int count, float density, int sampleColumn, int sampleRow);

    // xorshift-128, reseeded per sample cell.
    struct Random
    {
        uint32_t x = 0, y = 1, z = 0x6C078966u, w = 0x714ACB3Fu;
        void Seed(uint32_t seed);
        uint32_t Draw();
        float DrawUnit(); // in [0, 1]
    };

    std::vector<DetailPrototype> m_DetailPrototypes;
    int m_PatchCount = 0;
    int m_PatchSamples = 8;
    std::vector<Vector3f> m_RandomRotations;
    ColorRGBAf m_WavingGrassTint{0.7f, 0.6f, 0.5f, 0.0f};
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;

private:
    std::vector<DetailPatch> m_Patches;
    std::uint32_t m_PatchesVersion = 0;
    TerrainData& m_Owner;
    TreeDatabase& m_TreeDatabase;
    bool m_PrototypesDirty = true;
    Random m_Random;
    PPtr<Texture2D> m_Atlas; // owned; by ID, as cleanup may destroy it first
    // Owned; packed on the loading thread, no instance ID until UpdatePrototypes.
    Texture2D* m_PreloadedAtlas = nullptr;
    std::vector<Rectf> m_PreloadedAtlasRects;

    void AdoptPreloadedAtlas();
    void RemapPrototypeUvs(const std::vector<Rectf>& rects);
};

template<class TransferFunction> void DetailDatabase::Transfer(TransferFunction& transfer)
{
    ++m_PatchesVersion;
    transfer.Transfer(m_Patches, "m_Patches");
    transfer.Transfer(m_DetailPrototypes, "m_DetailPrototypes");
    transfer.Transfer(m_PatchCount, "m_PatchCount");
    transfer.Transfer(m_PatchSamples, "m_PatchSamples");
    transfer.Transfer(m_RandomRotations, "m_RandomRotations");
    transfer.Transfer(m_WavingGrassTint, "WavingGrassTint");
    transfer.Transfer(m_WavingGrassStrength, "m_WavingGrassStrength");
    transfer.Transfer(m_WavingGrassAmount, "m_WavingGrassAmount");
    transfer.Transfer(m_WavingGrassSpeed, "m_WavingGrassSpeed");
    transfer.Transfer(m_TreeDatabase.m_Instances, "m_TreeInstances");
    transfer.Transfer(m_TreeDatabase.m_TreePrototypes, "m_TreePrototypes");
    transfer.Transfer(m_PreloadTextureAtlasData, "m_PreloadTextureAtlasData");
}
