#pragma once
// What the light module gives the light pre-pass loop (as the entry
// prePassLights of EngineHooks): the values of a light its lighting stage
// reads, the light's keyword, the culling masks of the registered lights,
// and the light probes at a renderer. Without it the loop draws no light
// and every pixel keeps the unlit value.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

class BaseRenderer;
class Texture;
struct ActiveLight;

struct PrePassLight
{
    int type = 2; // 0 spot, 1 directional, 2 point, 3 area
    ColorRGBAf color{1, 1, 1, 1};
    float intensity = 1.0f;
    float range = 10.0f;
    float cookieSize = 10.0f;
    Texture* cookie = nullptr;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    int lightmappingMode = 0; // the effective mode: 0 realtime, 1 auto, 2 baked (area lights 2)
    int shadowType = 0;
    float shadowStrength = 1.0f;
    float shadowSoftness = 4.0f;
    float shadowSoftnessFade = 1.0f;
    Matrix4x4f worldToLight;         // position and rotation, no scale
    Matrix4x4f localToWorldNoScale;  // translation: position; third column: forward
    float spotCotangent = 1.0f;      // of half the spot angle
};

struct PrePassLightSource
{
    // False when the record has no light.
    bool (*describe)(const ActiveLight& record, PrePassLight& out);
    // Switches the light's kind and cookie keyword on, the other light keywords off.
    void (*applyKeyword)(const ActiveLight& record);
    // The AND of the non-zero culling masks of all registered lights, from
    // all ones; `any` is false when no light is registered.
    std::uint32_t (*registeredCullingMask)(bool& any);
    // The scene has light probes with at least one probe.
    bool (*hasLightProbes)();
    // The nine RGB probe coefficients at the renderer's probe position for
    // a world-bounds centre; false when the renderer takes none.
    bool (*sampleLightProbes)(BaseRenderer& renderer, const Vector3f& boundsCenter, float sh[27]);
};

// Null while the light class is not running.
const PrePassLightSource* GetPrePassLightSource();
