#pragma once
// The animation binding of a skinned mesh renderer's blend-shape weights:
// "blendShape." and a channel name, bound by the name's CRC-32 to that
// channel's index, read and written as the renderer's weight.
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"

inline constexpr int kBlendshapeBindingType = 20;

class BlendshapePropertyBinding final : public IAnimationBinding
{
public:
    float ReadFloat(const BoundCurve& bound) const override;
    void WriteFloat(const BoundCurve& bound, float value) const override;
    bool ResolveAttribute(const std::string& attribute, bool isObjectReferenceCurve,
                          GenericBinding* outBinding) const override;
    // The channel index (-1 without a mesh or such a channel) as the bound attribute.
    int BindTarget(Object* target, const GenericBinding& binding, BoundCurve& outBound) const override;
    void PropertyPathToAttribute(std::string& out, Object* target, const std::string& path) const override;
    void AttributeToPropertyPath(std::string& out, Object* target, const GenericBinding& binding) const override;
};

void InitializeBlendshapePropertyBinding();
void CleanupBlendshapePropertyBinding();
