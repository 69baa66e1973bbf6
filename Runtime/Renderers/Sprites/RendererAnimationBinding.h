#pragma once
// The animation bindings of renderers: which material sits in a slot
// ("m_Materials.Array.data[N]"), material values per renderer
// ("material._Name" or "material._Name.c", written into the renderer's own
// property block, never into the shared material) and a sprite renderer's
// sprite ("m_Sprite").
#include <cstdint>
#include <string>

#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"

inline constexpr int kRendererMaterialSlotBindingType = 21;
inline constexpr int kRendererMaterialPropertyBindingType = 22;
inline constexpr int kSpriteRendererBindingType = 23;
// BindTarget's value type of float curves.
inline constexpr int kFloatCurveValueType = 100002;

// A material-property attribute: bits 0-27 the property (its name hash in a
// generic binding, its interned index once bound), bits 28-29 the
// component, bits 30-31 the kind.
enum MaterialPropertyKind : uint32_t
{
    kMaterialPropertyVector = 0,
    kMaterialPropertyColor = 1,
    kMaterialPropertyFloat = 2,
};
inline constexpr uint32_t kMaterialPropertyNameMask = 0x0FFFFFFFu;
inline uint32_t MaterialPropertyKindOf(uint32_t attribute) { return attribute >> 30; }
inline int MaterialPropertyComponentOf(uint32_t attribute) { return int((attribute >> 28) & 3u); }

class RendererAnimationBinding final : public IAnimationBinding
{
public:
    float ReadFloat(const BoundCurve&) const override { return 0.0f; }
    void WriteFloat(const BoundCurve&, float) const override {}
    void WriteObjectReference(const BoundCurve& bound, int instanceID) const override;
    int ReadObjectReference(const BoundCurve& bound) const override;
    bool ResolveAttribute(const std::string& attribute, bool isObjectReferenceCurve,
                          GenericBinding* outBinding) const override;
    int BindTarget(Object* target, const GenericBinding& binding, BoundCurve& outBound) const override;
};

class RendererMaterialAnimationBinding final : public IAnimationBinding
{
public:
    float ReadFloat(const BoundCurve& bound) const override;
    void WriteFloat(const BoundCurve& bound, float value) const override;
    bool ResolveAttribute(const std::string& attribute, bool isObjectReferenceCurve,
                          GenericBinding* outBinding) const override;
    int BindTarget(Object* target, const GenericBinding& binding, BoundCurve& outBound) const override;
};

class SpriteRendererAnimationBinding final : public IAnimationBinding
{
public:
    float ReadFloat(const BoundCurve&) const override { return 0.0f; }
    void WriteFloat(const BoundCurve&, float) const override {}
    void WriteObjectReference(const BoundCurve& bound, int instanceID) const override;
    int ReadObjectReference(const BoundCurve& bound) const override;
    bool ResolveAttribute(const std::string& attribute, bool isObjectReferenceCurve,
                          GenericBinding* outBinding) const override;
    int BindTarget(Object* target, const GenericBinding& binding, BoundCurve& outBound) const override;
};

// Registers the three with the animation binding registry; cleanup
// unregisters and frees them.
void InitializeRendererAnimationBindings();
void CleanupRendererAnimationBindings();
