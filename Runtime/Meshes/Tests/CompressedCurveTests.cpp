// Compressed rotation curves: times in hundredths from the earliest key (or
// 0), packed values, slopes stored once when in and out agree.
#include "Runtime/Meshes/CompressedAnimationCurve.h"

#include <gtest/gtest.h>

namespace
{
AnimationCurveQuaternion::Keyframe CurveKey(float time, Quaternionf value, Quaternionf in, Quaternionf out)
{
    AnimationCurveQuaternion::Keyframe key(time, value);
    key.inSlope = in;
    key.outSlope = out;
    return key;
}
} // namespace

TEST(CompressedCurve, TimesValuesAndSlopesComeBack)
{
    const Quaternionf half(0.5f, -0.5f, 0.5f, 0.5f), none(0, 0, 0, 1), slope(0.1f, -0.2f, 0.3f, 0);
    // Only key 1 differs between the passes: its in and out slopes agree in the first and not in
    // the second. The other keys agree in both, so the second pass shows that one differing key
    // changes the storage of the whole curve.
    for (bool sameSlopes : {true, false})
    {
        AnimationCurveQuaternion curve;
        curve.AddKey(CurveKey(-0.5f, none, slope, slope));
        curve.AddKey(CurveKey(0.0f, half, slope, sameSlopes ? slope : Quaternionf(0, 0, 0, -0.4f)));
        curve.AddKey(CurveKey(1.25f, none, slope, slope));
        curve.SetPostInfinity(kWrapLoop);
        CompressedAnimationCurve compressed;
        compressed.CompressQuatCurve(curve);
        std::vector<uint32_t> differences(3);
        compressed.m_Times.UnpackInts(differences.data());
        // Each entry is the gap to the key before, in hundredths: 0 for the first, 50 from -0.5 to
        // 0.0 and 125 from 0.0 to 1.25. Unpacking adds them up, so the last key lands at 0.5 +
        // 1.25 = 1.75.
        EXPECT_EQ(differences, (std::vector<uint32_t>{0, 50, 125}));
        // Three keys of four components make 12 items. When any key's slopes differ, in and out
        // are both stored for all keys, which makes 24.
        EXPECT_EQ(compressed.m_Slopes.m_NumItems, sameSlopes ? 12u : 24u);
        EXPECT_EQ(compressed.m_Slopes.m_BitSize, 6);

        AnimationCurveQuaternion back;
        compressed.DecompressQuatCurve(back);
        ASSERT_EQ(back.GetKeyCount(), 3);
        EXPECT_FLOAT_EQ(back.GetKey(0).time, 0.0f) << "moved to start at 0";
        EXPECT_FLOAT_EQ(back.GetKey(1).time, 0.5f);
        EXPECT_FLOAT_EQ(back.GetKey(2).time, 1.75f);
        EXPECT_NEAR(back.GetKey(1).value.y, -0.5f, 0.005f);
        EXPECT_NEAR(back.GetKey(2).value.w, 1.0f, 0.005f);
        // Six bits count from 0 to 63, so a decoded slope may miss by one 63rd of the range.
        const float step = compressed.m_Slopes.m_Range / 63.0f;
        EXPECT_NEAR(back.GetKey(0).inSlope.z, 0.3f, step);
        EXPECT_NEAR(back.GetKey(1).outSlope.w, sameSlopes ? 0.0f : -0.4f, step);
        EXPECT_EQ(back.GetPostInfinity(), kWrapLoop);
    }
}

TEST(CompressedCurve, DamagedPackedDataGivesAnEmptyCurve)
{
    AnimationCurveQuaternion curve;
    curve.AddKey(CurveKey(0, Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)));
    CompressedAnimationCurve compressed;
    compressed.CompressQuatCurve(curve);
    compressed.m_Values.m_NumItems = 5; // more quaternions than bytes
    AnimationCurveQuaternion back;
    // The target starts with a key, so a count of 0 shows that its old content went too.
    back.AddKey(CurveKey(1, Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)));
    compressed.DecompressQuatCurve(back);
    EXPECT_EQ(back.GetKeyCount(), 0);
}
