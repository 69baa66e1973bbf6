/*
 * Turns animated renderer attributes into reads and writes on live renderers, in three stages.
 * ResolveAttribute parses the attribute text and packs it into a generic binding's 32-bit
 * attribute. BindTarget converts that into the form kept in the bound curve and returns the
 * curve's value type. The read and write methods then work from the bound curve alone and look up
 * the renderer on each call. The binding objects hold no state; one of each is created, registered
 * and later freed by the two functions at the end.
 */
#include "Runtime/Renderers/Sprites/RendererAnimationBinding.h"

#include <charconv>
#include <string_view>

#include "Runtime/Renderers/Sprites/SpriteRenderer.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Materials/Material.h"

namespace
{
constexpr std::string_view kMaterialSlotPrefix = "m_Materials.Array.data[";
constexpr std::string_view kMaterialPropertyPrefix = "material.";

// Gives null both for a missing target and for an object that is not a renderer; each caller
// checks for it.
Renderer* TargetRenderer(const BoundCurve& bound) { return dynamic_cast<Renderer*>(bound.targetObject); }

// The bound property; a hash that matched no interned name reads as none.
FastPropertyName BoundPropertyName(uint32_t attribute)
{
    FastPropertyName name;
    const uint32_t index = attribute & kMaterialPropertyNameMask;
    // An index of -1 masked to 28 bits is 0x0FFFFFFF, so that one pattern is reserved to mean no
    // property.
    name.index = index == kMaterialPropertyNameMask ? -1 : int(index);
    return name;
}

// The top four bits of the property are dropped to make room. Kind and component are not masked,
// so they must stay within 0 to 3. The g of a colour, kind 1 and component 1, gives the upper bits
// 0x50000000.
uint32_t MakeMaterialAttribute(uint32_t property, uint32_t kind, int component)
{
    return (property & kMaterialPropertyNameMask) | (uint32_t(component) << 28) | (kind << 30);
}

// r g b a pick colour components, x y z w vector components.
bool ParseComponentLetter(char letter, uint32_t& kind, int& component)
{
    constexpr std::string_view kColor = "rgba";
    constexpr std::string_view kVector = "xyzw";
    if (size_t at = kColor.find(letter); at != std::string_view::npos)
    {
        kind = kMaterialPropertyColor;
        component = int(at);
        return true;
    }
    if (size_t at = kVector.find(letter); at != std::string_view::npos)
    {
        kind = kMaterialPropertyVector;
        component = int(at);
        return true;
    }
    return false;
}

float MaterialValue(Ruvov::Material& material, FastPropertyName name, uint32_t kind, int component)
{
    if (kind == kMaterialPropertyFloat)
        return material.GetFloat(name);
    // Vectors are read through the colour getter as well, with x, y, z and w arriving as r, g, b
    // and a.
    const ColorRGBAf color = material.GetColor(name);
    const float values[4] = {color.r, color.g, color.b, color.a};
    return values[component];
}

// These three are owned here, and the registry is handed the same pointers. The slot binding also
// serves as the flag for whether initialization has run.
RendererAnimationBinding* gSlotBinding = nullptr;
RendererMaterialAnimationBinding* gPropertyBinding = nullptr;
SpriteRendererAnimationBinding* gSpriteBinding = nullptr;
} // namespace

// Accepts only object reference curves: "m_Materials.Array.data[2]" yields attribute 2. A null
// outBinding asks only whether the attribute is supported.
bool RendererAnimationBinding::ResolveAttribute(const std::string& attribute, bool isObjectReferenceCurve,
                                                GenericBinding* outBinding) const
{
    if (!isObjectReferenceCurve || !attribute.starts_with(kMaterialSlotPrefix) || !attribute.ends_with(']'))
        return false;
    // Exactly the digits of a slot number between the brackets; a number
    // past 32 bits fails instead of wrapping.
    const char* first = attribute.data() + kMaterialSlotPrefix.size();
    // Points at the closing bracket, which is not parsed. The prefix ends with the opening
    // bracket, so first can equal last, as in "data[]", but cannot pass it.
    const char* last = attribute.data() + attribute.size() - 1;
    uint32_t slot = 0;
    if (first == last || *first < '0' || *first > '9')
        return false;
    const auto [end, error] = std::from_chars(first, last, slot);
    // Parsing must consume everything up to the bracket: "1x" stops early and is refused, and
    // 4294967296 reports a range error.
    if (error != std::errc() || end != last)
        return false;
    if (outBinding != nullptr)
        outBinding->attribute = slot;
    return true;
}

// The slot is passed on unchecked, because the target is not looked at here; reads and writes
// compare it with the material count.
int RendererAnimationBinding::BindTarget(Object*, const GenericBinding& binding, BoundCurve& outBound) const
{
    outBound.attribute = binding.attribute;
    return Ruvov::Material::kClassID;
}

void RendererAnimationBinding::WriteObjectReference(const BoundCurve& bound, int instanceID) const
{
    Renderer* renderer = TargetRenderer(bound);
    // The count is asked for on each write, since it may change after binding. A slot past the end
    // is ignored, so animation does not add slots.
    if (renderer != nullptr && bound.attribute < uint32_t(renderer->GetMaterialCount()))
        renderer->SetMaterial(PPtr<Ruvov::Material>(instanceID), int(bound.attribute));
}

int RendererAnimationBinding::ReadObjectReference(const BoundCurve& bound) const
{
    Renderer* renderer = TargetRenderer(bound);
    // Returns instance ID 0 when there is no renderer or no such slot.
    if (renderer == nullptr || bound.attribute >= uint32_t(renderer->GetMaterialCount()))
        return 0;
    return renderer->GetMaterial(int(bound.attribute)).GetInstanceID();
}

bool RendererMaterialAnimationBinding::ResolveAttribute(const std::string& attribute, bool isObjectReferenceCurve,
                                                        GenericBinding* outBinding) const
{
    if (isObjectReferenceCurve || !attribute.starts_with(kMaterialPropertyPrefix))
        return false;
    const std::string rest = attribute.substr(kMaterialPropertyPrefix.size());
    const size_t dot = rest.find('.');
    uint32_t kind = kMaterialPropertyFloat;
    int component = 0;
    // Only one letter may follow the first dot. In "_Color.g" the dot is at 6 and the size is 8,
    // so 6 + 2 matches and g is parsed; "_Color.rg" fails. The length test comes first, so the
    // letter is read only when it exists.
    if (dot != std::string::npos && (dot + 2 != rest.size() || !ParseComponentLetter(rest[dot + 1], kind, component)))
        return false;
    // Without a dot the position is npos and the whole rest becomes the name, with the kind still
    // float.
    const std::string name = rest.substr(0, dot);
    if (name.empty())
        return false;
    if (outBinding != nullptr)
        outBinding->attribute = MakeMaterialAttribute(ComputePropertyNameHash(name.c_str()), kind, component);
    return true;
}

// Swaps the name hash for the interned index and keeps the component and kind in the upper four
// bits. An index of -1 becomes all ones, which later reads and writes treat as no property until
// the curve is bound again.
int RendererMaterialAnimationBinding::BindTarget(Object*, const GenericBinding& binding, BoundCurve& outBound) const
{
    const int index = FindPropertyNameByHash(binding.attribute & kMaterialPropertyNameMask);
    outBound.attribute = (uint32_t(index) & kMaterialPropertyNameMask) | (binding.attribute & ~kMaterialPropertyNameMask);
    return kFloatCurveValueType;
}

// Looks first in the renderer's own property block, then in its materials, and falls back to 0.
// The block comes first because it holds the per-renderer values that WriteFloat stores.
float RendererMaterialAnimationBinding::ReadFloat(const BoundCurve& bound) const
{
    Renderer* renderer = TargetRenderer(bound);
    const FastPropertyName name = BoundPropertyName(bound.attribute);
    if (renderer == nullptr || !name.IsValid())
        return 0.0f;
    const uint32_t kind = MaterialPropertyKindOf(bound.attribute);
    const int component = MaterialPropertyComponentOf(bound.attribute);
    if (const MaterialPropertyBlock* block = renderer->GetCustomProperties())
    {
        if (kind == kMaterialPropertyFloat)
        {
            if (const float* value = block->GetFloat(name))
                return *value;
        }
        else if (kind == kMaterialPropertyColor)
        {
            ColorRGBAf color;
            if (block->GetColor(name, color))
            {
                const float values[4] = {color.r, color.g, color.b, color.a};
                return values[component];
            }
        }
        else if (const float* vector = block->Find(name, 1, 4))
            return vector[component];
    }
    // Reached when there is no block or the block lacks the property. The first material in slot
    // order that has the property supplies the value; empty slots are passed over.
    for (int slot = 0; slot < renderer->GetMaterialCount(); ++slot)
    {
        Ruvov::Material* material = renderer->GetMaterial(slot);
        if (material != nullptr && material->HasProperty(name))
            return MaterialValue(*material, name, kind, component);
    }
    return 0.0f;
}

void RendererMaterialAnimationBinding::WriteFloat(const BoundCurve& bound, float value) const
{
    Renderer* renderer = TargetRenderer(bound);
    const FastPropertyName name = BoundPropertyName(bound.attribute);
    if (renderer == nullptr || !name.IsValid())
        return;
    // Comes after the checks, so a curve without a renderer or a known property does not create a
    // block.
    MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
    const int component = MaterialPropertyComponentOf(bound.attribute);
    switch (MaterialPropertyKindOf(bound.attribute))
    {
        // Colours and vectors are written one component at a time, because each component is
        // animated by a curve of its own; 4 is the component count.
        case kMaterialPropertyVector: block.ReplacePartialFloat(name, value, 4, component); break;
        case kMaterialPropertyColor: block.ReplacePartialColor(name, value, 4, component); break;
        default: block.ReplacePropertyFloat(name, value); break;
    }
    // The block has just changed, so the hash is computed again; otherwise it would still describe
    // the old values.
    renderer->ComputeCustomPropertiesHash();
}

// A sprite renderer has one sprite, so the name must match exactly and the attribute carries
// nothing.
bool SpriteRendererAnimationBinding::ResolveAttribute(const std::string& attribute, bool isObjectReferenceCurve,
                                                      GenericBinding* outBinding) const
{
    if (!isObjectReferenceCurve || attribute != "m_Sprite")
        return false;
    if (outBinding != nullptr)
        outBinding->attribute = 0;
    return true;
}

int SpriteRendererAnimationBinding::BindTarget(Object*, const GenericBinding&, BoundCurve& outBound) const
{
    outBound.attribute = 0;
    return Sprite::kClassID;
}

void SpriteRendererAnimationBinding::WriteObjectReference(const BoundCurve& bound, int instanceID) const
{
    // A target that is not a sprite renderer is skipped without an error.
    if (auto* renderer = dynamic_cast<SpriteRenderer*>(bound.targetObject))
        renderer->SetSprite(PPtr<Sprite>(instanceID));
}

int SpriteRendererAnimationBinding::ReadObjectReference(const BoundCurve& bound) const
{
    auto* renderer = dynamic_cast<SpriteRenderer*>(bound.targetObject);
    return renderer != nullptr ? renderer->GetSprite().GetInstanceID() : 0;
}

void InitializeRendererAnimationBindings()
{
    // A second call does nothing, so the bindings are neither allocated nor registered twice.
    if (gSlotBinding != nullptr)
        return;
    gSlotBinding = new RendererAnimationBinding();
    gPropertyBinding = new RendererMaterialAnimationBinding();
    gSpriteBinding = new SpriteRendererAnimationBinding();
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    // The slot and property bindings share the base renderer class and are told apart by their
    // binding type.
    registry.RegisterIAnimationBinding(Renderer::kClassID, kRendererMaterialSlotBindingType, gSlotBinding);
    registry.RegisterIAnimationBinding(Renderer::kClassID, kRendererMaterialPropertyBindingType, gPropertyBinding);
    registry.RegisterIAnimationBinding(SpriteRenderer::kClassID, kSpriteRendererBindingType, gSpriteBinding);
}

void CleanupRendererAnimationBindings()
{
    if (gSlotBinding == nullptr)
        return;
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    // Unregistering comes before the deletes, so the registry does not keep pointers to freed
    // bindings.
    registry.UnregisterIAnimationBinding(Renderer::kClassID, kRendererMaterialSlotBindingType);
    registry.UnregisterIAnimationBinding(Renderer::kClassID, kRendererMaterialPropertyBindingType);
    registry.UnregisterIAnimationBinding(SpriteRenderer::kClassID, kSpriteRendererBindingType);
    delete gSlotBinding;
    delete gPropertyBinding;
    delete gSpriteBinding;
    // Clearing the pointers makes a repeated cleanup harmless and lets initialization run again.
    gSlotBinding = nullptr;
    gPropertyBinding = nullptr;
    gSpriteBinding = nullptr;
}
