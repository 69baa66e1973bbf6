/*
 * Interns property names as integers and turns the integers back into names. Init creates the
 * table on first use with the engine's names in it, then returns the stored value or asks
 * ValueForNewName for one, which tries the built-in tables before counting up. Cleanup frees the
 * table and raises the generation, by which CachedPropertyName notices that its value is stale.
 * The ordinary counter runs on across cleanups.
 */
#include "Runtime/Shaders/FastPropertyName.h"

#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/CachedPropertyName.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <cstring>
#include <map>
#include <string>
#include <zlib.h>

namespace
{
// Ordered by byte-wise comparison of the texts.
using PropertyNameTable = std::map<std::string, int, std::less<>>;

PropertyNameTable* gNames = nullptr;
// Starts after the engine's six fixed values, so the first ordinary name gets 6. Cleanup must not
// reset it, or an old value still held somewhere could come to mean a different name.
int gNextOrdinaryName = EnginePropertyNames::kCount;
uint32_t gTableGeneration = 1;

const char kNoName[] = "<noninit>";

// Engine shutdown empties the shader name registries, this table first.
// Registered here so that every program that interns a name links it.
RegisterRuntimeInitializeAndCleanup sCleanupRegistration(nullptr, &CleanupShaderNameRegistries, kRuntimeOrderShaderNames);

// Aliases get their main name's value: "glstate_light0_diffuse" and "ruvov_LightColor0" both
// become 0x40000000. The local is read only after a hit, since a miss does not write it.
int ValueForNewName(const char* name)
{
    int builtin;
    if (FindBuiltinVectorParamIndex(name, &builtin))
        return static_cast<int>(FastPropertyName::kBuiltinVectorTag | builtin);
    if (GetBuiltinMatrixParamIndex(name, &builtin))
        return static_cast<int>(FastPropertyName::kBuiltinMatrixTag | builtin);
    if (GetBuiltinTexEnvParamIndex(name, &builtin))
        return static_cast<int>(FastPropertyName::kBuiltinTexEnvTag | builtin);
    return gNextOrdinaryName++;
}

PropertyNameTable* NewTableWithEngineNames()
{
    auto* table = new PropertyNameTable;
    for (int i = 0; i < EnginePropertyNames::kCount; ++i)
        table->emplace(EnginePropertyNames::kTexts[i], i);
    return table;
}

// Expects a value with a tag, so the default case can only be a texture. The range checks are
// needed because the name getters have none.
const char* BuiltinName(uint32_t value)
{
    int builtin = static_cast<int>(value & FastPropertyName::kIndexMask);
    switch (value & FastPropertyName::kTagMask)
    {
    case FastPropertyName::kBuiltinVectorTag:
        return builtin < kShaderVecBuiltinCount ? GetBuiltinVectorParamName(builtin) : kNoName;
    case FastPropertyName::kBuiltinMatrixTag:
        return builtin < kShaderMatBuiltinCount ? GetBuiltinMatrixParamName(builtin) : kNoName;
    default:
        return builtin < kShaderTexEnvBuiltinCount ? GetBuiltinTexEnvParamName(builtin) : kNoName;
    }
}
} // namespace

void FastPropertyName::Init(const char* name)
{
    if (!name)
    {
        index = -1;
        return;
    }
    if (!gNames)
    {
        InitBuiltinShaderParamTables();
        // The engine names have to be in the table before the search below; otherwise "_Color"
        // would be counted as a new ordinary name instead of getting its fixed 2.
        gNames = NewTableWithEngineNames();
    }
    // The table's std::less<> allows a search by string_view, so a name already interned is found
    // without building a std::string.
    auto found = gNames->find(std::string_view(name));
    if (found != gNames->end())
    {
        index = found->second;
        return;
    }
    index = ValueForNewName(name);
    gNames->emplace(name, index);
}

const char* FastPropertyName::GetName() const
{
    if (index == -1)
        return kNoName;
    // Matrix and texture values are negative as int, so they must be taken out before the
    // comparison with kCount, which they would pass and then index kTexts below zero.
    if (IsBuiltin())
        return BuiltinName(static_cast<uint32_t>(index));
    // Answers even when no table exists. data() is a terminated string here because the texts are
    // whole literals.
    if (index < EnginePropertyNames::kCount)
        return EnginePropertyNames::kTexts[index].data();
    if (!gNames)
        return kNoName;
    // The map is ordered by name, so finding a value walks all of it. The returned pointer belongs
    // to the map entry and dies with the table at cleanup.
    for (const auto& [name, value] : *gNames)
        if (value == index)
            return name.c_str();
    return kNoName;
}

uint32_t GetFastPropertyNameTableGeneration() { return gTableGeneration; }

uint32_t ComputePropertyNameHash(const char* name)
{
    if (!name)
        name = "";
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(name), static_cast<uInt>(std::strlen(name)));
    return static_cast<uint32_t>(crc) & 0x0FFFFFFF;
}

// Hashes every interned name on each call, so the cost grows with the table. A name that was never
// interned, built-in or not, is not found.
int FindPropertyNameByHash(uint32_t hash)
{
    int found = -1;
    if (!gNames)
        return found;
    for (const auto& [name, value] : *gNames)
        if (ComputePropertyNameHash(name.c_str()) == hash)
            found = value;
    return found;
}

void CleanupFastPropertyNames()
{
    delete gNames;
    gNames = nullptr;
    // Makes every CachedPropertyName intern again on its next use; an ordinary name then gets a
    // new value.
    ++gTableGeneration;
    ReleaseBuiltinShaderParamTables();
}
