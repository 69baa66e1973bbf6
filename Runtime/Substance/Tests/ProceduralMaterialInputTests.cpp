/*
 * Checks what a procedural material keeps when one of its inputs is given a value, or when time is
 * advanced for it. Each test builds a material over a one-output package, drives it through
 * SetInputValue or AdvanceTimeInput, and reads back the stored scalars, the flags, the link record
 * or the last time taken. Inputs are set by name but read back by position, so the order of the
 * list handed to InputMaterial matters.
 */
#include "Runtime/Substance/LinkedSubstanceHandle.h"
#include "Runtime/Substance/Tests/SubstanceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using PM = ProceduralMaterial;

SubstanceValue Scalars(float a, float b = 0, float c = 0, float d = 0)
{
    SubstanceValue value;
    value.scalar[0] = a, value.scalar[1] = b, value.scalar[2] = c, value.scalar[3] = d;
    return value;
}

// The default bounds are the lowest and highest finite floats, so a clamped input without bounds
// of its own limits no finite value. Whatever MakeInput fills in for kind, flags and bounds is
// replaced here.
SubstanceInput KindInput(const char* name, int internalType, std::uint32_t flags = 0, float minimum = -3.4028235e38f,
                         float maximum = 3.4028235e38f)
{
    SubstanceInput input = MakeInput(name, 1);
    input.internalType = internalType;
    input.flags = flags;
    input.minimum = minimum;
    input.maximum = maximum;
    return input;
}

PM& InputMaterial(std::vector<SubstanceInput> inputs)
{
    SubstanceArchive& package = MakeArchive({1});
    return MakeMaterial(&package, {&MakeOutputTexture(1)}, inputs);
}

TEST(ProceduralMaterialInputs, ValuesAreRoundedAndClampedByKind)
{
    struct Case
    {
        const char* what;
        SubstanceInput input;
        float given;
        float stored;
    };
    // Choices 0 and 2 leave a gap at 1, which shows that the lookup truncates: 1.9 becomes 1, is
    // not found and falls back to 0, while 2.7 becomes 2 and is found. A match stores the given
    // 2.7, not the choice's own number.
    SubstanceInput enumeration = KindInput("choice", 4);
    enumeration.type = kSubstanceInputEnumeration;
    enumeration.enumValues = {{0, "zero"}, {2, "two"}};
    // The integer rows fit adding a half and then truncating: 2.5 gives 3, -1.7 gives int(-1.2) =
    // -1, and -1.5 gives -1. Clamping comes after that, against truncated bounds: 3.6 rounds to 4
    // and is held to int(3.9) = 3, while -0.2 rounds to 0 and passes since int(0.9) is 0.
    const Case cases[] = {
        {"enumeration without that choice", enumeration, 1.9f, 0.0f},
        {"enumeration with that choice", enumeration, 2.7f, 2.7f},
        {"integer rounds up at a half", KindInput("i", 4), 2.5f, 3.0f},
        {"integer rounds toward zero below", KindInput("i", 4), -1.7f, -1.0f},
        {"integer at minus a half", KindInput("i", 8), -1.5f, -1.0f},
        {"clamped integer above", KindInput("i", 4, kSubstanceInputClamp, 0.9f, 3.9f), 3.6f, 3.0f},
        {"clamped integer below", KindInput("i", 10, kSubstanceInputClamp, 0.9f, 3.9f), -0.2f, 0.0f},
        {"clamped integer with the default bounds", KindInput("i", 4, kSubstanceInputClamp), 7.2f, 7.0f},
        {"clamped float above", KindInput("f", 0, kSubstanceInputClamp, 0, 1), 1.5f, 1.0f},
        {"clamped float below", KindInput("f", 3, kSubstanceInputClamp, 0, 1), -0.5f, 0.0f},
        {"float without clamp", KindInput("f", 0), 1.5f, 1.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PM& material = InputMaterial({c.input});
        material.SetInputValue(c.input.name, Scalars(c.given));
        EXPECT_EQ(material.GetInputs()[0].value.scalar[0], c.stored);
        DestroySingleObject(&material);
    }
}

TEST(ProceduralMaterialInputs, OnlyTheComponentsOfTheKindAreSetAndNaNPassesTheClamp)
{
    // Kind 1 has two components, so the 3 and 4 given below are dropped and those scalars stay 0.
    // The 2 is clamped to 1, but NaN compares false with both bounds and is stored as it is.
    PM& material = InputMaterial({KindInput("pair", 1, kSubstanceInputClamp, 0, 1), KindInput("image", 5)});
    material.SetInputValue("pair", Scalars(std::numeric_limits<float>::quiet_NaN(), 2, 3, 4));
    const SubstanceInput& pair = material.GetInputs()[0];
    EXPECT_TRUE(std::isnan(pair.value.scalar[0]));
    EXPECT_EQ(pair.value.scalar[1], 1.0f);
    EXPECT_EQ(pair.value.scalar[2], 0.0f);
    EXPECT_EQ(pair.value.scalar[3], 0.0f);
    // Images have no components: nothing is copied or marked.
    material.SetInputValue("image", Scalars(5));
    EXPECT_EQ(material.GetInputs()[1].value.scalar[0], 0.0f);
    EXPECT_EQ(material.GetInputs()[1].flags & kSubstanceInputChanged, 0u);
    material.SetInputValue("nobody", Scalars(1)); // ignored
}

TEST(ProceduralMaterialInputs, OnlyChangedValuesAreMarkedAndCachingMaterialsRememberIt)
{
    PM& material = InputMaterial({KindInput("f", 0), KindInput("tex", 5)});
    material.GetInputs()[1].type = kSubstanceInputTexture;
    material.SetLoadingBehavior(PM::kLoadGenerateCached);
    // The input already holds 0, so this is no change and marks neither the input nor the
    // material. The 0.25 set next marks both.
    material.SetInputValue("f", Scalars(0));
    EXPECT_EQ(material.GetInputs()[0].flags & kSubstanceInputChanged, 0u);
    EXPECT_EQ(material.GetFlags() & PM::kFlagInputsChanged, 0u);
    material.SetInputValue("f", Scalars(0.25f));
    EXPECT_NE(material.GetInputs()[0].flags & kSubstanceInputChanged, 0u);
    EXPECT_NE(material.GetFlags() & PM::kFlagInputsChanged, 0u);

    // A texture input is marked even when it gets the texture it has.
    material.SetFlags(0);
    material.SetInputValue("tex", SubstanceValue());
    EXPECT_NE(material.GetInputs()[1].flags & kSubstanceInputChanged, 0u);
    EXPECT_NE(material.GetFlags() & PM::kFlagInputsChanged, 0u);
}

TEST(ProceduralMaterialInputs, SettingAFixedSizeOrSeedReleasesTheLinkEvenWhenUnchanged)
{
    PM& material = InputMaterial({KindInput("$outputsize", 8), KindInput("tint", 3)});
    auto* record = static_cast<LinkedSubstanceHandle*>(MallocInternal(sizeof(LinkedSubstanceHandle), 32, kMemSubstance,
                                                                      kAllocateOptionNone, __FILE__, __LINE__));
    new (record) LinkedSubstanceHandle();
    // Two references stand for this material and one other holder. Releasing the material's leaves
    // 1, so the record is still there to be inspected and is freed by the test itself.
    record->referenceCount = 2;
    material.SetLinkedSubstanceHandle(record);
    material.SetFlags(PM::kFlagConstantSizeAndSeed);
    // Cleared so that a push flag found at the end can only come from the calls below.
    material.GetInputs()[1].flags = 0;

    material.SetInputValue("tint", Scalars(1));
    EXPECT_EQ(material.GetLinkedSubstanceHandle(), record);
    // The size is already 0 by 0, yet setting it drops the constant flag and the link, and the
    // untouched tint must be pushed again. Setting tint above did neither to the link.
    material.SetInputValue("$outputsize", Scalars(0, 0));
    EXPECT_EQ(material.GetFlags() & PM::kFlagConstantSizeAndSeed, 0u);
    EXPECT_EQ(material.GetLinkedSubstanceHandle(), nullptr);
    EXPECT_EQ(record->referenceCount, 1);
    EXPECT_NE(material.GetInputs()[1].flags & kSubstanceInputPushNext, 0u);
    FreeInternal(record, kMemSubstance);
}

TEST(ProceduralMaterialInputs, TimeIsQueuedOncePerUpdateRateOrWhenItGoesBack)
{
    PM& material = InputMaterial({KindInput("$time", 0)});
    struct Step
    {
        float time;
        float lastAfter;
    };
    material.AdvanceTimeInput(1.0f);
    ASSERT_EQ(material.GetLastTimeUpdate(), 1.0f);
    // Each time is compared with the last one taken, not the last one offered: 1.03 is too soon
    // after 1.0, 1.05 is taken, 1.06 is then too soon after 1.05. Going back to 0.5 is taken at
    // once.
    const Step steps[] = {{1.03f, 1.0f}, {1.05f, 1.05f}, {1.06f, 1.05f}, {0.5f, 0.5f}};
    for (const Step& step : steps)
    {
        material.AdvanceTimeInput(step.time);
        EXPECT_EQ(material.GetLastTimeUpdate(), step.lastAfter) << step.time;
    }
    // A rate of 0 stops time updates altogether: even a jump from 0.5 to 9 is not taken.
    material.SetAnimationUpdateRate(0);
    material.AdvanceTimeInput(9.0f);
    EXPECT_EQ(material.GetLastTimeUpdate(), 0.5f);
}
} // namespace
