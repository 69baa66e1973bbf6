/*
 * Lets animation curves drive the blend-shape weights of a skinned mesh renderer. ResolveAttribute
 * turns a curve's attribute name into a hash, BindTarget looks that hash up in the target's mesh
 * and stores a channel index, and the float accessors then work with the index alone. Two further
 * methods translate between attributes and paths into the serialized weight array. A single shared
 * instance serves the registry between the initialize and cleanup calls.
 */
#include "Runtime/Filters/BlendshapePropertyBinding.h"

#include "Runtime/Base/CRC32.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"

#include <charconv>
#include <string_view>

namespace
{
constexpr std::string_view kBlendShapePrefix = "blendShape.";
constexpr std::string_view kWeightPathPrefix = "m_BlendShapeWeights.Array.data[";
constexpr int kBoundBlendShapeValueType = 100002; // a float value

BlendshapePropertyBinding* gBlendshapeBinding = nullptr;

// Null when the target is null or of another class; ReadFloat then gives 0 and WriteFloat does
// nothing.
SkinnedMeshRenderer* BoundRenderer(const BoundCurve& bound)
{
    return dynamic_cast<SkinnedMeshRenderer*>(bound.targetObject);
}
} // namespace

float BlendshapePropertyBinding::ReadFloat(const BoundCurve& bound) const
{
    SkinnedMeshRenderer* renderer = BoundRenderer(bound);
    return renderer != nullptr ? renderer->GetBlendShapeWeight(int(bound.attribute)) : 0.0f;
}

void BlendshapePropertyBinding::WriteFloat(const BoundCurve& bound, float value) const
{
    if (SkinnedMeshRenderer* renderer = BoundRenderer(bound))
        renderer->SetBlendShapeWeight(int(bound.attribute), value);
}

// A null outBinding only asks whether the attribute is of this kind. The prefix stays out of the
// hash: "blendShape.Smile" stores the CRC-32 of "Smile", which is what BindTarget looks up.
bool BlendshapePropertyBinding::ResolveAttribute(const std::string& attribute, bool isObjectReferenceCurve,
                                                 GenericBinding* outBinding) const
{
    if (isObjectReferenceCurve || !attribute.starts_with(kBlendShapePrefix))
        return false;
    if (outBinding != nullptr)
        outBinding->attribute = ComputeCRC32(std::string_view(attribute).substr(kBlendShapePrefix.size()));
    return true;
}

// The index is found only here, in the mesh the renderer has at this moment, so it holds for that
// mesh's channel order. On failure outBound is left as it was.
int BlendshapePropertyBinding::BindTarget(Object* target, const GenericBinding& binding, BoundCurve& outBound) const
{
    auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(target);
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    const int index = mesh != nullptr ? mesh->m_Shapes.GetChannelIndexByNameHash(binding.attribute) : -1;
    if (index < 0)
        return -1;
    outBound.attribute = std::uint32_t(index);
    return kBoundBlendShapeValueType;
}

void BlendshapePropertyBinding::PropertyPathToAttribute(std::string& out, Object* target, const std::string& path) const
{
    out.clear();
    if (!path.starts_with(kWeightPathPrefix))
        return;
    // from_chars stops at the first character that is no digit, so "data[12]" yields 12. Missing
    // digits or a number too large for unsigned leave out empty.
    unsigned index = 0;
    const char* first = path.data() + kWeightPathPrefix.size();
    if (std::from_chars(first, path.data() + path.size(), index).ec != std::errc())
        return;
    auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(target);
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    // The index comes from text, so it is checked against the channel count before the name is
    // fetched.
    if (mesh == nullptr || index >= mesh->m_Shapes.channels.size())
        return;
    out = std::string(kBlendShapePrefix) + mesh->m_Shapes.GetChannelName(int(index));
}

// Reuses BindTarget for the lookup, with a local curve to catch the index: channel 3 gives
// "m_BlendShapeWeights.Array.data[3]". When nothing can be bound, out stays empty.
void BlendshapePropertyBinding::AttributeToPropertyPath(std::string& out, Object* target,
                                                        const GenericBinding& binding) const
{
    BoundCurve bound;
    out.clear();
    if (BindTarget(target, binding, bound) >= 0)
        out = std::string(kWeightPathPrefix) + std::to_string(bound.attribute) + "]";
}

void InitializeBlendshapePropertyBinding()
{
    // A repeated call keeps the registered instance.
    if (gBlendshapeBinding != nullptr)
        return;
    gBlendshapeBinding = new BlendshapePropertyBinding();
    GetAnimationBindingRegistry().RegisterIAnimationBinding(SkinnedMeshRenderer::kClassID, kBlendshapeBindingType,
                                                            gBlendshapeBinding);
}

void CleanupBlendshapePropertyBinding()
{
    if (gBlendshapeBinding == nullptr)
        return;
    // Unregistered before the delete, because the registry was given this raw pointer. Clearing
    // the pointer afterwards lets the binding be initialized again.
    GetAnimationBindingRegistry().UnregisterIAnimationBinding(SkinnedMeshRenderer::kClassID, kBlendshapeBindingType);
    delete gBlendshapeBinding;
    gBlendshapeBinding = nullptr;
}
