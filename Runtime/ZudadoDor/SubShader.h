#pragma once
// One subshader of a parsed shader: its passes (shared by reference) and
// what the selection reads of it: the light-mode families it serves, its
// shadow passes, whether it casts shadows and its own queue.
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <cstdint>
#include <vector>

namespace ZudadoDor
{
class Pass;
class PropertySheet;

// Path flags: the render-path families a subshader serves.
enum SubShaderPathFlags
{
    kPathVertexLit = 1,
    kPathVertexLitLightmaps = 2,
    kPathForward = 4,
    kPathPrepass = 8,
};

class SubShader
{
public:
    SubShader() = default;
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;
    // Releases one reference of every pass.
    ~SubShader();

    // Shares the source's passes; counts every pass of its array.
    static SubShader* Clone(const SubShader& source);
    // Appends a pass the subshader now holds a reference of; counted.
    void AddPass(Pass* pass);
    // False when the subshader cannot run (the caller destroys it).
    bool RemoveUnsupportedPasses(const PropertySheet* sheet);
    void ComputeSelectionInfo();
    // The first counted pass whose "LIGHTMODE" tag names the mode, or -1.
    int FindPassWithLightMode(int lightMode) const;
    // Each match gains a reference for the list.
    void FindPassesByName(const char* passName, std::vector<Pass*>& out) const;
    void InsertPassAtFront(Pass* pass);
    void ComputeChannelMask(const PropertySheet* sheet);
    void ReleaseGpuResources();

    size_t GetPassArraySize() const { return m_Passes.size(); }
    Pass* GetPass(size_t index) const
    {
        RUVOV_ASSERT(index < GetPassArraySize());
        return m_Passes[index];
    }

    int passCount = 0; // the passes materials see; may be fewer than the array
    ShaderTagMap tags;
    uint32_t channelMask = 0;
    DynamicArray<FastPropertyName> propertyNames = DynamicArray<FastPropertyName>(kMemShader);
    int lod = 0;
    int pathFlags = 0;
    bool forwardAdd = false;
    bool forwardAddShadows = false;
    bool passesRemoved = false;
    bool castsShadows = true;
    int shadowCasterPass = -1;
    int shadowCollectorPass = -1;
    int queue = -1; // -1: the shader's

private:
    bool IsShadowPass(const Pass& pass) const;
    void RemovePassAt(size_t index);

    DynamicArray<Pass*> m_Passes = DynamicArray<Pass*>(kMemShader);
};
} // namespace ZudadoDor
