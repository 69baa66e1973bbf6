#pragma once
// The run-time form of a shader: subshaders in order of preference (the
// fallback's appended after the shader's own), the active subshader and one
// per render-path family, the render queue and the declared defaults.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ZudadoDor
{
class PropertySheet;
class SubShader;

constexpr int kRenderPathCount = 4; // vertex-lit, vertex-lit with lightmaps, forward, light pre-pass
constexpr int kDefaultRenderQueue = 2000;

class ParsedShader
{
public:
    // The shader asset's name lookup: true when a shader of that name
    // exists, with its parsed form (or null) in `parsed`.
    using FindShader = std::function<bool(const char* name, const ParsedShader*& parsed)>;

    ParsedShader();
    ParsedShader(const ParsedShader&) = delete;
    ParsedShader& operator=(const ParsedShader&) = delete;
    ~ParsedShader();

    // The active subshader and path indices by LOD, then queue and
    // ignore-projector from the active subshader's tags.
    void SelectSubShaders();
    // The value ID, or -1; with activeOnly only the active subshader counts.
    int GetTag(int tag, bool activeOnly) const;
    int GetSubShaderQueue(int index) const;
    // The shader name of the first dependency of that name, or null.
    const char* FindDependency(const char* name) const;
    // A copy of the defaults, owned by the caller.
    PropertySheet* MakeProperties() const;
    // Build steps, in this order.
    void AppendFallback(const FindShader& find);
    void CheckDependenciesAndPrune(const FindShader& find);
    void PrepareStateObjects(uint32_t stateHash, const PropertySheet* sheet);
    void ReleaseGpuResources();

    // Takes ownership of the sheet (one reference).
    void SetProperties(PropertySheet* sheet);
    const PropertySheet* GetProperties() const { return m_Properties; }

    std::vector<SubShader*> subShaders; // owned
    int pathSubShaders[kRenderPathCount] = {-1, -1, -1, -1};
    int activeSubShader = 0;
    int queue = kDefaultRenderQueue;
    int maximumLOD = -1; // -1: the global limit
    bool ignoreProjector = false;
    DynamicArray<FastPropertyName> stateProperties = DynamicArray<FastPropertyName>(kMemShader);
    EngineString customEditor;
    EngineString fallback;
    std::vector<std::pair<EngineString, EngineString>> dependencies; // name, shader name

private:
    PropertySheet* m_Properties = nullptr;
};
} // namespace ZudadoDor
