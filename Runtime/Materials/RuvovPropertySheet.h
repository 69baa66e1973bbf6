#pragma once
// A material's saved properties: texture environments, floats and colours
// by property name, as serialized. The run-time sheet is built from the
// shader's declared defaults with these applied over them.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/FastPropertyNameTransfer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace ZudadoDor
{
class PropertySheet;
}

struct RuvovTexEnv
{
    PPtr<Texture> m_Texture;
    Vector2f m_Scale{1, 1};
    Vector2f m_Offset{0, 0};

    static const char* GetTypeString() { return "RuvovTexEnv"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_Offset, "m_Offset");
    }
};

// A map keyed by property name travels as an "Array" of pairs. A read
// clears it and keeps the first entry of a repeated name; a write goes in
// ascending byte order of the names' texts, not in integer order.
template<class Value>
struct SerializeTraits<std::map<FastPropertyName, Value>>
{
    using Entry = std::pair<FastPropertyName, Value>;

    static const char* GetTypeString() { return "map"; }
    template<class TransferFunction> static void Transfer(std::map<FastPropertyName, Value>& map, TransferFunction& transfer)
    {
        std::vector<Entry> entries(map.begin(), map.end());
        if constexpr (TransferFunction::IsWriting())
            SortByNameText(entries);
        transfer.TransferSTLStyleArray(entries, 0);
        if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapPPtrTransfer())
        {
            map.clear();
            for (Entry& entry : entries)
                map.emplace(entry.first, entry.second);
        }
    }
    static void SortByNameText(std::vector<Entry>& entries)
    {
        std::vector<std::pair<const char*, Entry>> named;
        named.reserve(entries.size());
        for (const Entry& entry : entries)
            named.push_back({entry.first.GetName(), entry});
        std::stable_sort(named.begin(), named.end(),
                         [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
        for (size_t i = 0; i < named.size(); ++i)
            entries[i] = named[i].second;
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = SerializeTraits<Value>::kMayHoldReferences;
    static constexpr std::size_t kMinimumSize = 4;
};

class RuvovPropertySheet
{
public:
    using TexEnvs = std::map<FastPropertyName, RuvovTexEnv>;
    using Floats = std::map<FastPropertyName, float>;
    using Colors = std::map<FastPropertyName, ColorRGBAf>;

    // Adds every declared float, colour (vectors that are not a texture's
    // companions) and texture the saved maps lack; true when any was added.
    bool AddMissingDefaults(const ZudadoDor::PropertySheet& defaults);
    // Saved values of the names the sheet has; other saved names stay here.
    void ApplyToSheet(ZudadoDor::PropertySheet& sheet) const;
    // Adds the other's entries this one lacks; existing entries stay.
    void MergeMissing(const RuvovPropertySheet& other);

    static const char* GetTypeString() { return "RuvovPropertySheet"; }
    // Written through the map traits above: each map in name-text order.
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            transfer.SetVersion(2);
        transfer.Transfer(m_TexEnvs, "m_TexEnvs");
        transfer.Transfer(m_Floats, "m_Floats");
        transfer.Transfer(m_Colors, "m_Colors");
    }

    TexEnvs m_TexEnvs;
    Floats m_Floats;
    Colors m_Colors;
};
