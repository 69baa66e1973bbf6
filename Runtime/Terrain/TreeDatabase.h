#pragma once
// The terrain's trees: prototypes (a prefab each) and the placed instances.
// Its two lists are stored inside the detail database's fields; the
// per-prototype run-time data comes with the tree renderer.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/GameObject.h"

#include <vector>

class TerrainData;

struct TreeInstance
{
    Vector3f position{0.0f, 0.0f, 0.0f}; // normalised terrain coordinates
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    ColorRGBA32 color{255, 255, 255, 255};
    ColorRGBA32 lightmapColor{255, 255, 255, 255};
    int index = 0;
    float temporaryDistance = 0.0f; // run time only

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
    explicit TreeDatabase(TerrainData& owner) : m_Owner(owner) {}
    TreeDatabase(const TreeDatabase&) = delete;
    TreeDatabase& operator=(const TreeDatabase&) = delete;

    // Rebuilds the per-prototype run-time data, then tells the users to
    // flush everything they built from the old one.
    void RefreshPrototypes();
    // Drops instances whose prototype index is outside the list.
    void ValidateTrees();

    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    std::vector<TreePrototype>& GetTreePrototypes() { return m_TreePrototypes; }
    TerrainData& GetOwner() const { return m_Owner; }

    std::vector<TreeInstance> m_Instances;
    std::vector<TreePrototype> m_TreePrototypes;

private:
    TerrainData& m_Owner;
};
