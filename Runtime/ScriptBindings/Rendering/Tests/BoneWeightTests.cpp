// BoneWeight's comparisons: == tolerates tiny weight differences, Equals
// does not; the hash mixes every field.
#include "Platform/ScriptRuntime/Boxed.h"
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"
#include "ScriptAPI/Core/ValueTypes.h"

namespace RenderingTests
{
namespace
{
namespace S = DivivUvozev;
using BoneWeightComparisons = RenderingTest;

S::BoneWeight Weights(float w0, int32_t index3 = 4)
{
    S::BoneWeight weight;
    weight.set_weight0(w0);
    weight.set_weight1(0.25f);
    weight.set_boneIndex0(1);
    weight.set_boneIndex1(2);
    weight.set_boneIndex2(3);
    weight.set_boneIndex3(index3);
    return weight;
}
} // namespace

TEST_F(BoneWeightComparisons, EqualityIsApproximateAndEqualsExact)
{
    const S::BoneWeight a = Weights(0.5f), near = Weights(0.5f + 1e-7f), other = Weights(0.5f, 5);
    EXPECT_TRUE(a == near);
    EXPECT_FALSE(a.Equals(ScriptRuntime::Box(near)));
    EXPECT_TRUE(a.Equals(ScriptRuntime::Box(Weights(0.5f))));
    EXPECT_TRUE(a != other);
    EXPECT_FALSE(a.Equals(ScriptRuntime::Box(other)));
    EXPECT_FALSE(a.Equals(ScriptRuntime::Box(S::Vector4(0.5f, 0.25f, 0, 0))));  // not a BoneWeight
    EXPECT_FALSE(a.Equals(nullptr));

    EXPECT_EQ(a.GetHashCode(), Weights(0.5f).GetHashCode());
    EXPECT_NE(a.GetHashCode(), Weights(0.5f, 6).GetHashCode());
    EXPECT_EQ(a.GetHashCode(), other.GetHashCode());  // index 3 is shifted right: 4 and 5 mix alike
    // Index 1 is shifted left by 2 before the mix: 1 ^ (2 << 2) ^ (3 >> 2) ^ (4 >> 1) with no weights.
    S::BoneWeight indices;
    indices.set_boneIndex0(1);
    indices.set_boneIndex1(2);
    indices.set_boneIndex2(3);
    indices.set_boneIndex3(4);
    EXPECT_EQ(indices.GetHashCode(), 1 ^ 8 ^ 0 ^ 2);
}
} // namespace RenderingTests
