#pragma once
// The terrain's trees: prototypes (a prefab each) and the placed instances,
// plus the per-prototype data the tree renderer draws with (material and
// imposter-material copies, colours, cut-offs, sizes). Its two stored lists
// travel inside the detail database's serialized form.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/GameObject.h"

#include <vector>

class Mesh;
class TerrainData;
namespace Ruvov
{
class Material;
}

struct TreeInstance
{
    Vector3f position{0.0f, 0.0f, 0.0f}; // normalised terrain coordinates
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    ColorRGBA32 color{255, 255, 255, 255};
    ColorRGBA32 lightmapColor{255, 255, 255, 255};
    int index = 0;
    float temporaryDistance = 0.0f; // run time only: squared horizontal distance at the last render

    static const char* GetTypeString() { return "TreeInstance"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(position, "position");
        transfer.Transfer(widthScale, "widthScale");
        transfer.Transfer(heightScale, "heightScale");
        transfer.Transfer(color, "color");
        transfer.Transfer(lightmapColor, "lightmapColor");
        transfer.Transfer(index, "index");
    }
};

struct TreePrototype
{
    PPtr<Ruvov::GameObject> prefab;
    float bendFactor = 1.0f;

    static const char* GetTypeString() { return "TreePrototype"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(prefab, "prefab");
        transfer.Transfer(bendFactor, "bendFactor");
    }
};

class TreeDatabase
{
public:
    // What the renderer needs of one prototype. The material copies are
    // owned: the database destroys them when it rebuilds or goes away.
    struct Prototype
    {
        PPtr<Ruvov::GameObject> prefab;
        PPtr<Mesh> mesh;
        std::vector<float> inverseAlphaCutoff;
        std::vector<PPtr<Ruvov::Material>> materials;
        std::vector<ColorRGBAf> materialColors;
        std::vector<PPtr<Ruvov::Material>> imposterMaterials;
        float treeHeight = 1.0f;
        float treeTop = 1.0f;
        float treeWidth = 1.0f;
        float treeAspectRatio = 1.0f;
        AABB bounds{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
        float bendFactor = 0.0f;

        // Validates the prefab and fills the record; problems are logged and
        // leave the record (partly) at its defaults.
        void Set(PPtr<Ruvov::GameObject> prefab, float bendFactor, const TerrainData& owner);
        // False only when the source's shader has no "BillboardShader".
        bool SetMaterial(int index, const Ruvov::Material& source);
        void DestroyMaterials();
    };

    explicit TreeDatabase(TerrainData& owner) : m_Owner(owner) {}
    ~TreeDatabase();
    TreeDatabase(const TreeDatabase&) = delete;
    TreeDatabase& operator=(const TreeDatabase&) = delete;

    // Rebuilds the per-prototype data, then tells the users to flush
    // everything they built from the old one.
    void RefreshPrototypes();
    // Clamps positions into 0..1 (NaN becomes 0) and drops instances whose
    // prototype index is outside the list, one error per distinct index.
    void ValidateTrees();
    // Puts every tree back on the heightmap, validates, notifies.
    void RecalculateTreePositions();
    // False (with an error) for an invalid prototype index.
    bool AddTree(const TreeInstance& tree);
    // Trees within the radius (inclusive) of the normalised (x, z) centre,
    // of the prototype or of any with -1. Returns how many went.
    int RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);

    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    const std::vector<TreeInstance>& GetInstances() const { return m_Instances; }
    std::vector<TreePrototype>& GetTreePrototypes() { return m_TreePrototypes; }
    const std::vector<Prototype>& GetPrototypes() const { return m_Prototypes; }
    TerrainData& GetOwner() const { return m_Owner; }

    std::vector<TreeInstance> m_Instances;
    std::vector<TreePrototype> m_TreePrototypes;

private:
    void DestroyPrototypes();
    float HeightAt(const TreeInstance& tree) const;

    TerrainData& m_Owner;
    std::vector<Prototype> m_Prototypes;
};
