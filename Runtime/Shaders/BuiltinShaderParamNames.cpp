/*
 * Translates built-in parameter names to store indexes and back. The arrays in index order answer
 * index to name directly, while name to index goes through sorted copies that also hold the
 * aliases. Every lookup by name passes through Find, which builds the tables if they are absent,
 * so lookups work without an explicit init and again after a release. The tables are shared and
 * built without a lock, so a first lookup must not run beside another one or a release.
 */
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace
{
// Ties the hand-written constant 13 to the array: a matrix name inserted ahead of this one stops
// the build instead of shifting the index unnoticed.
static_assert(BuiltinMatrixParamIndex("_GUIClipTextureMatrix") == kBuiltinMatrixGUIClipTexture);

// Names in index order: the position of a name is its index in the device's value store.

constexpr const char* kTexEnvNames[kShaderTexEnvBuiltinCount] = {
    "white", "black", "red", "gray", "grey", "grayscaleRamp", "greyscaleRamp", "bump", "lightmap", "ruvov_Lightmap",
    "ruvov_LightmapInd", "ruvov_LightmapThird", "_DitherMaskLOD", "ruvov_RandomRotation16",
};

// The array size is fixed, so a name left out would leave a null pointer at the end, which strcmp
// cannot take when the table is sorted.
constexpr const char* kStateMatrixNames[kShaderStateMatrixBuiltinCount] = {
    "glstate_matrix_mvp", "glstate_matrix_modelview0", "_Object2World", "_World2Object",
    "glstate_matrix_transpose_modelview0", "glstate_matrix_invtrans_modelview0", "glstate_matrix_texture0",
    "glstate_matrix_texture1", "glstate_matrix_texture2", "glstate_matrix_texture3", "glstate_matrix_texture4",
    "glstate_matrix_texture5", "glstate_matrix_texture6", "glstate_matrix_texture7", "_glesNormalMatrix",
};

constexpr const char* kScaleNames[kShaderScaleBuiltinCount] = {"ruvov_Scale"};

struct NameIndex
{
    const char* name;
    int index;
};

// Each index must match the main name's position: "glstate_light1_position" is 9, the place of
// "ruvov_LightPosition1". Only lights 0 to 3 have aliases, though each group of main names spans
// eight.
const NameIndex kVectorAliases[] = {
    {"glstate_light0_diffuse", 0}, {"glstate_light1_diffuse", 1}, {"glstate_light2_diffuse", 2}, {"glstate_light3_diffuse", 3},
    {"glstate_light0_position", 8}, {"glstate_light1_position", 9}, {"glstate_light2_position", 10}, {"glstate_light3_position", 11},
    {"glstate_light0_spotDirection", 16}, {"glstate_light1_spotDirection", 17}, {"glstate_light2_spotDirection", 18},
    {"glstate_light3_spotDirection", 19}, {"glstate_light0_attenuation", 24}, {"glstate_light1_attenuation", 25},
    {"glstate_light2_attenuation", 26}, {"glstate_light3_attenuation", 27},
};

// The first two aliases share index 5, the place of "_World2Shadow", so one matrix answers to
// three names.
const NameIndex kMatrixAliases[] = {
    {"ruvov_World2Shadow", 5}, {"ruvov_World2Shadow0", 5}, {"ruvov_World2Shadow1", 6}, {"ruvov_World2Shadow2", 7}, {"ruvov_World2Shadow3", 8},
};

using NameTable = std::vector<NameIndex>;

struct BuiltinTables
{
    NameTable vectors, matrices, texEnvs, stateMatrices, scales;
};

BuiltinTables* gTables = nullptr;

// Indexes are taken from the array positions before sorting, since sorting loses that order. The
// entries keep the name pointers without copying the text, so the names must outlive the table;
// here they are all string literals.
NameTable MakeTable(std::span<const char* const> names, std::span<const NameIndex> aliases = {})
{
    NameTable table;
    for (size_t i = 0; i < names.size(); ++i)
        table.push_back({names[i], static_cast<int>(i)});
    table.insert(table.end(), aliases.begin(), aliases.end());
    std::sort(table.begin(), table.end(), [](const NameIndex& a, const NameIndex& b) { return std::strcmp(a.name, b.name) < 0; });
    return table;
}

// Takes a member pointer rather than a table because gTables may still be null when the caller
// picks one. A miss leaves outIndex untouched.
bool Find(const NameTable BuiltinTables::*member, const char* name, int* outIndex)
{
    InitBuiltinShaderParamTables();
    if (!name)
        return false;
    const NameTable& table = gTables->*member;
    // Must compare with strcmp as MakeTable's sort does, or the binary search would miss entries.
    // It stops at the first name not less than the wanted one, so equality still has to be
    // checked.
    auto it = std::lower_bound(table.begin(), table.end(), name,
                               [](const NameIndex& entry, const char* text) { return std::strcmp(entry.name, text) < 0; });
    if (it == table.end() || std::strcmp(it->name, name) != 0)
        return false;
    if (outIndex)
        *outIndex = it->index;
    return true;
}
} // namespace

void InitBuiltinShaderParamTables()
{
    if (gTables)
        return;
    gTables = new BuiltinTables{MakeTable(kBuiltinVectorParamNames, kVectorAliases),
                                MakeTable(kBuiltinMatrixParamNames, kMatrixAliases),
                                MakeTable(kTexEnvNames), MakeTable(kStateMatrixNames), MakeTable(kScaleNames)};
}

void ReleaseBuiltinShaderParamTables()
{
    delete gTables;
    // The null is what makes the next lookup build the tables again. Name pointers already
    // returned stay valid, as they point to literals and not into the tables.
    gTables = nullptr;
}

bool FindBuiltinVectorParamIndex(const char* name, int* outIndex) { return Find(&BuiltinTables::vectors, name, outIndex); }
bool GetBuiltinMatrixParamIndex(const char* name, int* outIndex) { return Find(&BuiltinTables::matrices, name, outIndex); }
bool GetBuiltinTexEnvParamIndex(const char* name, int* outIndex) { return Find(&BuiltinTables::texEnvs, name, outIndex); }
bool GetBuiltinStateMatrixParamIndex(const char* name, int* outIndex) { return Find(&BuiltinTables::stateMatrices, name, outIndex); }
bool GetBuiltinScaleParamIndex(const char* name, int* outIndex) { return Find(&BuiltinTables::scales, name, outIndex); }

// These getters read the constant arrays, so they need no tables and work before the first init
// and after a release. An alias's index gives the main name: 9 gives "ruvov_LightPosition1".
const char* GetBuiltinVectorParamName(int index) { return kBuiltinVectorParamNames[index]; }
const char* GetBuiltinMatrixParamName(int index) { return kBuiltinMatrixParamNames[index]; }
const char* GetBuiltinTexEnvParamName(int index) { return kTexEnvNames[index]; }
const char* GetBuiltinStateMatrixParamName(int index) { return kStateMatrixNames[index]; }
