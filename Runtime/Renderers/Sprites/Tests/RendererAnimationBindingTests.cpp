/*
 * Drives the animation bindings for material slots, material properties and the sprite as a clip
 * would: a curve's name is resolved to a number, bound to a renderer, then read or written through
 * the bound curve. The bindings come from the global registry by type, and the helpers below join
 * resolving with binding and build a material with known values. Property writes go to the
 * renderer's property block, and reads prefer that block over the materials, so several tests
 * check where a value came from as well as the value.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Renderers/Sprites/RendererAnimationBinding.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteRendererTestObjects.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"

namespace
{
IAnimationBinding& BindingOfType(int type)
{
    IAnimationBinding* binding = GetAnimationBindingRegistry().Find(type);
    EXPECT_NE(nullptr, binding) << type;
    return *binding;
}

// Generates and binds `attribute` on `target`; false when generation fails.
bool BindCurve(IAnimationBinding& binding, const std::string& attribute, bool objectCurve, Object* target,
               BoundCurve& bound, int* valueType = nullptr)
{
    // A name that does not resolve returns before `bound` and `valueType` are touched, so callers
    // assert on the result before using either.
    GenericBinding generic;
    if (!binding.ResolveAttribute(attribute, objectCurve, &generic))
        return false;
    // Later reads and writes are given nothing but the bound curve, so the target has to be stored
    // in it.
    bound.targetObject = target;
    const int type = binding.BindTarget(target, generic, bound);
    if (valueType != nullptr)
        *valueType = type;
    return true;
}

// The defaults match what MakeColorMaterial sets, so the two places must change together.
const char* const kColorShader = R"(Shader "Test/Colors" {
Properties {
 _Color ("Tint", Color) = (0.25,0.5,0.75,1)
 _MainTex_ST ("Tiling", Vector) = (2,3,4,5)
 _Glossiness ("Gloss", Float) = 0.5
}
SubShader { Pass { } }
})";

// Without properties the shader declares none at all, which gives a material that a property
// lookup has to pass over.
Ruvov::Material* MakeColorMaterial(bool withProperties)
{
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScriptText(EngineString(withProperties ? kColorShader : "Shader \"Test/Bare\" { SubShader { Pass { } } }"),
                          false);
    Ruvov::Material* material = Ruvov::Material::CreateWithShader(shader, 0);
    if (withProperties)
    {
        material->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
        material->SetColor(FastPropertyName("_MainTex_ST"), ColorRGBAf(2.0f, 3.0f, 4.0f, 5.0f));
        material->SetFloat(FastPropertyName("_Glossiness"), 0.5f);
    }
    return material;
}
} // namespace

TEST(RendererAnimationBindingTest, TheThreeAreRegisteredUnderTheirTypes)
{
    // The numbers are written out instead of the named constants, so renumbering a type fails
    // here. The cast gives null both for a missing binding and for one of another class.
    EXPECT_NE(nullptr, dynamic_cast<RendererAnimationBinding*>(GetAnimationBindingRegistry().Find(21)));
    EXPECT_NE(nullptr, dynamic_cast<RendererMaterialAnimationBinding*>(GetAnimationBindingRegistry().Find(22)));
    EXPECT_NE(nullptr, dynamic_cast<SpriteRendererAnimationBinding*>(GetAnimationBindingRegistry().Find(23)));
}

TEST(RendererAnimationBindingTest, MaterialSlotNamesParseOnlyWithADigitSlotInBrackets)
{
    IAnimationBinding& binding = BindingOfType(kRendererMaterialSlotBindingType);
    struct Case
    {
        const char* name;
        bool objectCurve;
        bool parses;
        uint32_t slot;
    };
    // 4294967295 is the largest 32-bit slot and still parses, while 99999999999 must fail and not
    // wrap round to some smaller slot. Signs, trailing letters, empty brackets and a missing
    // bracket are refused, and so is a good name on a float curve.
    const Case cases[] = {
        {"m_Materials.Array.data[2]", true, true, 2},
        {"m_Materials.Array.data[0]", true, true, 0},
        {"m_Materials.Array.data[4294967295]", true, true, 4294967295u},
        {"m_Materials.Array.data[2]", false, false, 0},
        {"", true, false, 0},
        {"m_Materials.Array.data[]", true, false, 0},
        {"m_Materials.Array.data[99999999999]", true, false, 0},
        {"m_Materials.Array.data[2", true, false, 0},
        {"m_Materials.Array.data2]", true, false, 0},
        {"m_Materials.Array.data[-1]", true, false, 0},
        {"m_Materials.Array.data[1x]", true, false, 0},
        {"m_Materials.Array.data[+1]", true, false, 0},
        {"x_Materials.Array.data[1]", true, false, 0},
    };
    for (const Case& c : cases)
    {
        GenericBinding generic;
        EXPECT_EQ(c.parses, binding.ResolveAttribute(c.name, c.objectCurve, &generic)) << c.name;
        // What a failed resolve leaves in the binding is not part of the rule, so the slot is
        // compared for good names alone.
        if (c.parses)
        {
            EXPECT_EQ(c.slot, generic.attribute) << c.name;
        }
    }
}

TEST(RendererAnimationBindingTest, SlotsBeyondTheMaterialCountAreIgnoredAndReadAsZero)
{
    IAnimationBinding& binding = BindingOfType(kRendererMaterialSlotBindingType);
    SpriteRenderer* renderer = MakeSpriteRenderer();
    Ruvov::Material* material = MakeColorMaterial(false);
    // The renderer has a single material slot, so slot 0 is inside and slot 1 is the first one
    // outside. Both bind; the difference shows when they are used.
    BoundCurve inside, outside;
    int valueType = 0;
    ASSERT_TRUE(BindCurve(binding, "m_Materials.Array.data[0]", true, renderer, inside, &valueType));
    EXPECT_EQ(21, valueType);
    ASSERT_TRUE(BindCurve(binding, "m_Materials.Array.data[1]", true, renderer, outside));
    binding.WriteObjectReference(inside, material->GetInstanceID());
    EXPECT_EQ(material->GetInstanceID(), binding.ReadObjectReference(inside));
    // Dropped without adding a slot, so the count stays 1 and the read below gives 0, the ID of no
    // object.
    binding.WriteObjectReference(outside, material->GetInstanceID());
    EXPECT_EQ(1, renderer->GetMaterialCount()) << "the count never grows";
    EXPECT_EQ(0, binding.ReadObjectReference(outside));
}

TEST(RendererAnimationBindingTest, MaterialPropertyNamesGiveKindComponentAndNameHash)
{
    IAnimationBinding& binding = BindingOfType(kRendererMaterialPropertyBindingType);
    struct Case
    {
        const char* name;
        bool objectCurve;
        bool parses;
        uint32_t kind;
        int component;
        const char* property;
    };
    // The suffix letter picks both kind and component: `.a` is component 3 of a colour, `.z`
    // component 2 of a vector, and no suffix means a float. The suffix must be exactly one known
    // letter, and the property name before it must not be empty.
    const Case cases[] = {
        {"material._Color.a", false, true, kMaterialPropertyColor, 3, "_Color"},
        {"material._Color.r", false, true, kMaterialPropertyColor, 0, "_Color"},
        {"material._MainTex_ST.z", false, true, kMaterialPropertyVector, 2, "_MainTex_ST"},
        {"material._Glossiness", false, true, kMaterialPropertyFloat, 0, "_Glossiness"},
        {"material._Color.q", false, false, 0, 0, ""},
        {"material._Color.ab", false, false, 0, 0, ""},
        {"material._Color.", false, false, 0, 0, ""},
        {"material.", false, false, 0, 0, ""},
        {"material..x", false, false, 0, 0, ""},
        {"material._Color.a", true, false, 0, 0, ""},
        {"materials._Color", false, false, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        GenericBinding generic;
        EXPECT_EQ(c.parses, binding.ResolveAttribute(c.name, c.objectCurve, &generic)) << c.name;
        if (!c.parses)
            continue;
        EXPECT_EQ(c.kind, MaterialPropertyKindOf(generic.attribute)) << c.name;
        EXPECT_EQ(c.component, MaterialPropertyComponentOf(generic.attribute)) << c.name;
        // At this stage the low bits hold a hash of the name without the `material.` prefix or the
        // suffix.
        EXPECT_EQ(ComputePropertyNameHash(c.property), generic.attribute & kMaterialPropertyNameMask) << c.name;
    }
    // The whole-float kind is bit 31 alone.
    GenericBinding gloss;
    ASSERT_TRUE(binding.ResolveAttribute("material._Glossiness", false, &gloss));
    // The mask keeps bits 28 to 31, so equality also shows that bits 28 to 30 are clear.
    EXPECT_EQ(0x80000000u, gloss.attribute & 0xF0000000u);
}

TEST(RendererAnimationBindingTest, AnimatingAColourWritesTheRenderersBlockNotTheMaterial)
{
    IAnimationBinding& binding = BindingOfType(kRendererMaterialPropertyBindingType);
    Ruvov::Material* material = MakeColorMaterial(true);
    Object* settings = NewSpriteTexture(1, 1);
    for (int space : {kGammaColorSpace, kLinearColorSpace})
    {
        ScopedColorSpace colorSpace(space, *settings);
        SpriteRenderer* renderer = MakeSpriteRenderer();
        renderer->SetMaterial(material, 0);
        // Without a block at the start, the first read below has to come from the material.
        ASSERT_EQ(nullptr, renderer->GetCustomProperties());
        BoundCurve red;
        int valueType = 0;
        ASSERT_TRUE(BindCurve(binding, "material._Color.r", false, renderer, red, &valueType));
        EXPECT_EQ(kFloatCurveValueType, valueType);
        // Binding has replaced the name hash in the low bits with the interned property index,
        // which is what the block and material lookups use.
        EXPECT_EQ(FastPropertyName("_Color").index, int(red.attribute & kMaterialPropertyNameMask));
        EXPECT_FLOAT_EQ(0.25f, binding.ReadFloat(red)) << "from the material without a block";

        binding.WriteFloat(red, 0.5f);
        const MaterialPropertyBlock* block = renderer->GetCustomProperties();
        ASSERT_NE(nullptr, block);
        const float* stored = block->Find(FastPropertyName("_Color"), 1, 4);
        ASSERT_NE(nullptr, stored);
        // The curve's value is a gamma one, and the block stores what the shader needs: 0.5 stays
        // 0.5 in gamma space and becomes about 0.214 in linear space.
        const float expected = space == kLinearColorSpace ? GammaToLinearSpace(0.5f) : 0.5f;
        EXPECT_FLOAT_EQ(expected, stored[0]) << space;
        // A new entry starts from zeros. The material's green of 0.5 and alpha of 1 are not copied
        // in when red alone is animated.
        EXPECT_EQ(0.0f, stored[1]);
        EXPECT_EQ(0.0f, stored[3]);
        EXPECT_NE(0u, renderer->GetCustomPropertiesHash());
        // Looser than the other checks because in linear space the value has been converted there
        // and back.
        EXPECT_NEAR(0.5f, binding.ReadFloat(red), 1e-4f) << "read back in gamma space";
        EXPECT_FLOAT_EQ(0.25f, material->GetColor(FastPropertyName("_Color")).r) << "the material keeps its colour";
    }
}

TEST(RendererAnimationBindingTest, ReadingFallsBackToTheFirstMaterialThatHasTheProperty)
{
    IAnimationBinding& binding = BindingOfType(kRendererMaterialPropertyBindingType);
    SpriteRenderer* renderer = MakeSpriteRenderer();
    renderer->SetMaterialCount(2);
    // The bare material sits first, so a read that stopped at slot 0 would find nothing.
    renderer->SetMaterial(MakeColorMaterial(false), 0);
    renderer->SetMaterial(MakeColorMaterial(true), 1);
    BoundCurve tilingX, gloss;
    ASSERT_TRUE(BindCurve(binding, "material._MainTex_ST.x", false, renderer, tilingX));
    ASSERT_TRUE(BindCurve(binding, "material._Glossiness", false, renderer, gloss));
    // The x of the tiling (2, 3, 4, 5).
    EXPECT_FLOAT_EQ(2.0f, binding.ReadFloat(tilingX));
    EXPECT_FLOAT_EQ(0.5f, binding.ReadFloat(gloss));
    binding.WriteFloat(gloss, 0.75f);
    // The material still holds 0.5, so 0.75 shows that the block now comes first.
    EXPECT_FLOAT_EQ(0.75f, binding.ReadFloat(gloss));
}

TEST(RendererAnimationBindingTest, AnEntryOfAnotherShapeIsKeptWithTheBlocksMessage)
{
    IAnimationBinding& binding = BindingOfType(kRendererMaterialPropertyBindingType);
    SpriteRenderer* renderer = MakeSpriteRenderer();
    // A single float under a name that the colour curve wants to store as four.
    renderer->GetOrCreatePropertyBlock().AddPropertyFloat(FastPropertyName("_Color"), 9.0f);
    BoundCurve green;
    ASSERT_TRUE(BindCurve(binding, "material._Color.g", false, renderer, green));
    // Capturing starts after binding, so the count covers the write alone.
    LogCapture log;
    binding.WriteFloat(green, 0.5f);
    EXPECT_EQ(1u, log.CountContaining("The material property is different from already stored property."));
    // The old entry is neither replaced nor joined by a second one of the same name.
    EXPECT_EQ(1u, renderer->GetCustomProperties()->GetProperties().size());
    EXPECT_EQ(9.0f, *renderer->GetCustomProperties()->GetFloat(FastPropertyName("_Color")));
}

TEST(RendererAnimationBindingTest, AnUnknownPropertyBindsButIsNeitherReadNorWritten)
{
    IAnimationBinding& binding = BindingOfType(kRendererMaterialPropertyBindingType);
    SpriteRenderer* renderer = MakeSpriteRenderer();
    BoundCurve unknown;
    // Binding succeeds even though nothing here declares the property; the effect shows in the
    // write and the read below.
    ASSERT_TRUE(BindCurve(binding, "material._NeverInternedAnywhere", false, renderer, unknown));
    binding.WriteFloat(unknown, 1.0f);
    // The ignored write must not leave an empty block behind either.
    EXPECT_EQ(nullptr, renderer->GetCustomProperties());
    EXPECT_EQ(0.0f, binding.ReadFloat(unknown));
}

TEST(RendererAnimationBindingTest, TheSpriteCurveSwapsTheSprite)
{
    IAnimationBinding& binding = BindingOfType(kSpriteRendererBindingType);
    GenericBinding generic;
    // The name counts for object curves alone, and its case matters.
    EXPECT_FALSE(binding.ResolveAttribute("m_Sprite", false, &generic)) << "a float curve";
    EXPECT_FALSE(binding.ResolveAttribute("m_sprite", true, &generic));
    // Set to something other than 0 first, so the 0 below must have been written by the resolve.
    generic.attribute = 5;
    ASSERT_TRUE(binding.ResolveAttribute("m_Sprite", true, &generic));
    EXPECT_EQ(0u, generic.attribute);

    Texture2D* texture = NewSpriteTexture(4, 4);
    Sprite* first = MakeQuadSprite(texture);
    Sprite* second = MakeQuadSprite(texture);
    SpriteRenderer* renderer = MakeSpriteRenderer(first);
    BoundCurve bound;
    // Bound by hand because the name is already resolved in `generic`.
    bound.targetObject = renderer;
    EXPECT_EQ(Sprite::kClassID, binding.BindTarget(renderer, generic, bound));
    EXPECT_EQ(first->GetInstanceID(), binding.ReadObjectReference(bound));
    binding.WriteObjectReference(bound, second->GetInstanceID());
    EXPECT_EQ(second->GetInstanceID(), renderer->GetSprite().GetInstanceID());
    EXPECT_EQ(second->GetInstanceID(), binding.ReadObjectReference(bound));
    // Starts non-empty so that the call itself has to clear it.
    std::string path = "x";
    binding.PropertyPathToAttribute(path, renderer, "m_Sprite");
    EXPECT_TRUE(path.empty());
}
