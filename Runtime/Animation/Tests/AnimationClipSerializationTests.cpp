/*
 * Checks that clips survive the trip to bytes and back, and that damaged bytes still leave a
 * usable clip. The small clip's expected data is spelled by hand, so the writer is held to a fixed
 * layout and not only to its own reader. Larger clips built from code go through WriteClip and
 * ReadClip and are compared as bytes. Loading over an already filled clip is a recurring case,
 * since the result must not depend on what the clip held before.
 */
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Testing/ClipBytes.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/ClassRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace animation_testing;

namespace
{
// Sets both slopes to zero, so that the written key is fully known: the time, three values and six
// zeros.
KeyframeTpl<Vector3f> Vector3Key(float time, Vector3f value)
{
    KeyframeTpl<Vector3f> key(time, value);
    key.inSlope = Vector3f(0, 0, 0);
    key.outSlope = Vector3f(0, 0, 0);
    return key;
}

// A legacy clip: one position curve, one float curve without attribute,
// one event.
AnimationClip* SmallLegacyClip()
{
    AnimationClip* clip = NewClip("c");
    clip->SetSampleRate(30);
    clip->GetPositionCurves().resize(1);
    Vector3Curve& position = clip->GetPositionCurves()[0];
    position.path = "a";
    position.curve.AddKey(Vector3Key(0.5f, Vector3f(1, 2, 3)));
    clip->GetFloatCurves().resize(1);
    FloatCurve& alpha = clip->GetFloatCurves()[0];
    alpha.path = "body";
    alpha.classID = 212;
    alpha.curve.AddKey(Keyframe(1.0f, 0.25f));
    alpha.curve.GetKey(0).inSlope = 0;
    alpha.curve.GetKey(0).outSlope = 0;
    AnimationEvent event;
    event.time = 0.75f;
    event.functionName = "Step";
    event.data = "left";
    event.floatParameter = 1.5f;
    event.intParameter = 7;
    clip->GetEvents().push_back(event);
    return clip;
}

// Must change together with SmallLegacyClip. Tests also rely on its offsets: the name takes bytes
// 0 to 7 (length, one character, padding), the kind 8 to 11, the flags with padding 12 to 15, so
// the rotation count is at 16 and the float curve count at 92. A field added or resized before
// these moves the counts that the corruption test overwrites.
Bytes SmallLegacyClipBytes()
{
    ByteSpeller out;
    out.String("c").Int(1).Byte(0).Byte(1).Align();
    out.Int(0); // rotation curves
    out.Int(0); // compressed rotation curves
    // One position curve: its key array, wrap modes (clamp), path.
    out.Int(1).Int(1).Floats({0.5f, 1, 2, 3, 0, 0, 0, 0, 0, 0}).Int(2).Int(2).String("a");
    out.Int(0); // scale curves
    // One float curve: keys, wrap modes, empty attribute, path, class, no script.
    out.Int(1).Int(1).Floats({1.0f, 0.25f, 0, 0}).Int(2).Int(2).String("").String("body").Int(212).Int(0).Int(0);
    out.Int(0); // object-reference curves
    out.Float(30).Int(0).Floats({0, 0, 0, 0, 0, 0}).Int(0);
    out.Append(DefaultMuscleConstantBytes());
    out.Int(0).Int(0); // bindings, object mapping
    out.Int(1).Float(0.75f).String("Step").String("left").Int(0).Int(0).Float(1.5f).Int(7).Int(0);
    return out.Get();
}
} // namespace

// Class 74 must lead to 207 and that to 130. A clip made from code starts as a legacy clip (kind
// 1) at 60 samples a second and, having no curves, spans 0 to 0.
TEST(AnimationClip, IsRegisteredUnderAbstractMotion)
{
    const Object::RTTI* clip = Object::ClassIDToRTTI(74);
    const Object::RTTI* motion = Object::ClassIDToRTTI(207);
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(clip->className, "AnimationClip");
    EXPECT_EQ(Object::GetSuperClassID(74), 207);
    EXPECT_EQ(Object::GetSuperClassID(207), 130);
    EXPECT_FALSE(clip->isAbstract);
    EXPECT_TRUE(motion->isAbstract);
    AnimationClip* made = NewClip();
    EXPECT_EQ(made->GetSampleRate(), 60.0f);
    EXPECT_EQ(made->GetAnimationType(), 1);
    EXPECT_EQ(made->GetTimeRange(), std::make_pair(0.0f, 0.0f));
}

TEST(AnimationClip, WritesEveryFieldInStoredOrder)
{
    AnimationClip* clip = SmallLegacyClip();
    EXPECT_EQ(DescribeDifference(WriteClip(*clip), SmallLegacyClipBytes()), "same");
    // Writing made the default constant, which a size of 0 keeps unreported.
    EXPECT_EQ(clip->GetMuscleConstant(), nullptr);
}

// The clip starts under another name, so reading must replace it. Capacity equal to size shows
// that the list holds no spare room after a load, and the final write covers the fields not
// checked one by one.
TEST(AnimationClip, ReadsTheWrittenFormBack)
{
    AnimationClip* clip = NewClip("other");
    ReadClip(*clip, SmallLegacyClipBytes());
    EXPECT_STREQ(clip->GetName(), "c");
    ASSERT_EQ(clip->GetPositionCurves().size(), 1u);
    EXPECT_EQ(clip->GetPositionCurves().capacity(), 1u);
    const Vector3Curve& position = clip->GetPositionCurves()[0];
    EXPECT_STREQ(position.path.c_str(), "a");
    ASSERT_EQ(position.curve.GetKeyCount(), 1);
    EXPECT_EQ(position.curve.GetKey(0).value, Vector3f(1, 2, 3));
    EXPECT_EQ(position.bindingHash, 0u);
    ASSERT_EQ(clip->GetFloatCurves().size(), 1u);
    EXPECT_EQ(clip->GetFloatCurves()[0].classID, 212);
    EXPECT_STREQ(clip->GetFloatCurves()[0].attribute.c_str(), "");
    ASSERT_EQ(clip->GetEvents().size(), 1u);
    EXPECT_STREQ(clip->GetEvents()[0].functionName.c_str(), "Step");
    EXPECT_EQ(clip->GetEvents()[0].intParameter, 7);
    EXPECT_EQ(clip->GetSampleRate(), 30.0f);
    EXPECT_EQ(DescribeDifference(WriteClip(*clip), SmallLegacyClipBytes()), "same");
}

// The fixture stores no scale curves, so the five made beforehand must go together with their
// memory: size and capacity both end at 0.
TEST(AnimationClip, RereadingReplacesListsWithExactCapacity)
{
    AnimationClip* clip = NewClip();
    clip->GetScaleCurves().resize(5);
    clip->GetEvents().resize(3);
    ReadClip(*clip, SmallLegacyClipBytes());
    EXPECT_TRUE(clip->GetScaleCurves().empty());
    EXPECT_EQ(clip->GetScaleCurves().capacity(), 0u);
    EXPECT_EQ(clip->GetEvents().size(), 1u);
}

TEST(AnimationClip, CountThatCannotFitLoadsAnEmptyClipNamingIt)
{
    // Every count word of the fixture in turn claims a billion elements.
    const Bytes good = SmallLegacyClipBytes();
    // The first five are the counts of rotation, compressed rotation and position curves, of the
    // position curve's keys, and of float curves. They all lie behind the name, which is why the
    // message can still name 'c'.
    const std::size_t countOffsets[] = {16, 20, 24, 28, 92, 1884};
    for (std::size_t offset : countOffsets)
    {
        Bytes bad = good;
        // Sets the top byte of a little-endian word: a count of 1 becomes 0x40000001, about 1.07
        // billion, far more than the data can hold.
        bad[offset + 3] = 0x40;
        AnimationClip* clip = NewClip();
        LogCapture log;
        ReadClip(*clip, bad);
        EXPECT_TRUE(clip->GetPositionCurves().empty()) << offset;
        EXPECT_TRUE(clip->GetFloatCurves().empty()) << offset;
        EXPECT_TRUE(clip->GetEvents().empty()) << offset;
        EXPECT_EQ(clip->GetMuscleConstant(), nullptr);
        EXPECT_EQ(log.CountContaining("AnimationClip 'c' could not be loaded"), 1u) << offset << log.Text();
    }
}

TEST(AnimationClip, TruncatedDataReadsAsZerosWithoutCrashing)
{
    const Bytes good = SmallLegacyClipBytes();
    // A step of 7 is no multiple of the 4-byte word, so the cuts (0, 7, 14, 21, 28 and on) fall
    // inside words as well as on their borders. A count that is cut off must not come out above
    // the stored 1.
    for (std::size_t length = 0; length < good.size(); length += 7)
    {
        AnimationClip* clip = NewClip();
        LogCapture log;
        ReadClip(*clip, Bytes(good.begin(), good.begin() + std::ptrdiff_t(length)));
        EXPECT_LE(clip->GetPositionCurves().size(), 1u);
        EXPECT_LE(clip->GetEvents().size(), 1u);
    }
}

TEST(AnimationClip, CompressedRotationsTravelInTheCompressedList)
{
    AnimationClip* clip = NewClip("spin");
    clip->SetCompressed(true);
    clip->GetRotationCurves().resize(5);
    for (int i = 0; i < 5; ++i)
    {
        QuaternionCurve& curve = clip->GetRotationCurves()[std::size_t(i)];
        curve.path = ("bone" + std::to_string(i)).c_str();
        curve.curve.AddKey(KeyframeTpl<Quaternionf>(0.0f, Quaternionf(0, 0, 0, 1)));
        curve.curve.AddKey(KeyframeTpl<Quaternionf>(1.0f, Quaternionf(0, 0.70710678f, 0, 0.70710678f)));
    }
    const Bytes bytes = WriteClip(*clip);
    // After the name, kind and flags: an empty rotation list, then five compressed curves.
    ASSERT_GT(bytes.size(), 24u);
    // The name "spin" and its length fill 8 bytes, kind and flags 8 more, so the two counts start
    // at 16 and 20. Only the low byte of each is checked, which is enough for 0 and 5.
    EXPECT_EQ(bytes[16], 0);
    EXPECT_EQ(bytes[20], 5);

    AnimationClip* loaded = NewClip();
    ReadClip(*loaded, bytes);
    ASSERT_EQ(loaded->GetRotationCurves().size(), 5u);
    const QuaternionCurve& last = loaded->GetRotationCurves()[4];
    EXPECT_STREQ(last.path.c_str(), "bone4");
    ASSERT_EQ(last.curve.GetKeyCount(), 2);
    // Compression loses precision, so time and value are compared within 0.01 here and not for
    // equality.
    EXPECT_NEAR(last.curve.GetKey(1).time, 1.0f, 0.01f);
    EXPECT_NEAR(last.curve.GetKey(1).value.y, 0.7071f, 0.01f);
}

namespace
{
// A legacy clip with curves of every key type; seed varies paths, counts
// and key values.
AnimationClip* ClipWithCurves(int seed, bool compressed)
{
    AnimationClip* clip = NewClip("curves");
    clip->SetCompressed(compressed);
    // Each list gets 2 + seed curves, and float curve c gets 3 + c keys of value seed * 100 + c *
    // 10 + k at time k. For seed 2 the last float curve is thus member23 and its sixth key holds
    // 200 + 30 + 5 = 235, the number later tests look for.
    for (int c = 0; c < 2 + seed; ++c)
    {
        FloatCurve curve;
        curve.path = ("a/long/path/to/member" + std::to_string(c + 10 * seed)).c_str();
        curve.attribute = "m_Color.a";
        for (int k = 0; k < 3 + c; ++k)
            curve.curve.AddKey(Keyframe(float(k), float(seed * 100 + c * 10 + k)));
        clip->GetFloatCurves().push_back(curve);
        Vector3Curve position;
        position.path = "p";
        position.curve.AddKey(Vector3Key(float(c), Vector3f(float(seed), float(c), 1)));
        clip->GetPositionCurves().push_back(position);
        QuaternionCurve rotation;
        rotation.path = "r";
        rotation.curve.AddKey(KeyframeTpl<Quaternionf>(0.0f, Quaternionf(0, 0, 0, 1)));
        rotation.curve.AddKey(KeyframeTpl<Quaternionf>(1.0f + float(c), Quaternionf(0, 0.6f, 0, 0.8f)));
        clip->GetRotationCurves().push_back(rotation);
    }
    return clip;
}

Bytes CurvesBytes(int seed, bool compressed) { return WriteClip(*ClipWithCurves(seed, compressed)); }
} // namespace

TEST(AnimationClip, LoadedKeysSurviveEditsAndRereads)
{
    const Bytes small = CurvesBytes(0, false), large = CurvesBytes(2, false);
    AnimationClip* clip = NewClip();
    ReadClip(*clip, small);
    EXPECT_EQ(DescribeDifference(WriteClip(*clip), small), "same");

    // A key added to one loaded curve leaves its neighbours as loaded.
    FloatCurve& first = clip->GetFloatCurves()[0];
    // Time 9 lies after the loaded keys at 0, 1 and 2, so the new key gets index 3 and the old
    // ones keep theirs. The neighbour must still have its 3 + 1 keys, starting with 10; growing
    // one curve must not write into another's keys.
    first.curve.AddKey(Keyframe(9.0f, -1.0f));
    ASSERT_EQ(first.curve.GetKeyCount(), 4);
    EXPECT_EQ(first.curve.GetKey(3).value, -1.0f);
    EXPECT_EQ(first.curve.GetKey(2).value, 2.0f);
    ASSERT_EQ(clip->GetFloatCurves()[1].curve.GetKeyCount(), 4);
    EXPECT_EQ(clip->GetFloatCurves()[1].curve.GetKey(0).value, 10.0f);

    // Rereads, growing and shrinking every list, give exactly the stored clip.
    for (const Bytes* bytes : {&large, &small, &large})
    {
        ReadClip(*clip, *bytes);
        EXPECT_EQ(DescribeDifference(WriteClip(*clip), *bytes), "same");
    }
    // A copy owns its keys: it outlives a reread of the clip it came from.
    const std::vector<FloatCurve> copied = clip->GetFloatCurves();
    // The small clip has two float curves, so curve 3 disappears from the clip while the copy must
    // still give 235 for it.
    ReadClip(*clip, small);
    ASSERT_EQ(copied.size(), 4u);
    EXPECT_EQ(copied[3].curve.GetKey(5).value, 235.0f);
}

TEST(AnimationClip, LoadedNamesSurviveEditsCopiesAndRereads)
{
    const Bytes small = CurvesBytes(0, false), large = CurvesBytes(2, false);
    AnimationClip* clip = NewClip();
    ReadClip(*clip, small);
    AnimationClip::FloatCurves& curves = clip->GetFloatCurves();
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_STREQ(curves[0].path.c_str(), "a/long/path/to/member0");
    EXPECT_STREQ(curves[1].attribute.c_str(), "m_Color.a");

    // An edited name leaves its neighbours as loaded; a copied record has
    // names of its own; records moved by the list's growth keep theirs.
    curves[0].path = "edited";
    const FloatCurve copied = curves[1];
    EXPECT_TRUE(copied.path.OwnsChars());
    curves.push_back(copied);
    // One more than the capacity forces the list to move its records to new memory, so a name that
    // depended on its record's old place would be lost. The added records are default ones,
    // matched by the resize on the expected clip.
    curves.resize(curves.capacity() + 1);
    EXPECT_STREQ(curves[0].path.c_str(), "edited");
    EXPECT_STREQ(curves[1].path.c_str(), "a/long/path/to/member1");
    EXPECT_STREQ(clip->GetPositionCurves()[1].path.c_str(), "p");
    Bytes edited;
    {
        AnimationClip* expected = ClipWithCurves(0, false);
        expected->GetFloatCurves()[0].path = "edited";
        expected->GetFloatCurves().push_back(expected->GetFloatCurves()[1]);
        expected->GetFloatCurves().resize(curves.size());
        edited = WriteClip(*expected);
        DestroySingleObject(expected);
    }
    EXPECT_EQ(DescribeDifference(WriteClip(*clip), edited), "same");

    // Rereads give exactly the stored names; what was copied out before a
    // reread outlives it.
    const std::vector<FloatCurve> before = clip->GetFloatCurves();
    for (const Bytes* bytes : {&large, &small, &large})
    {
        ReadClip(*clip, *bytes);
        EXPECT_EQ(DescribeDifference(WriteClip(*clip), *bytes), "same");
    }
    EXPECT_STREQ(clip->GetFloatCurves()[3].path.c_str(), "a/long/path/to/member23");
    EXPECT_STREQ(before[1].path.c_str(), "a/long/path/to/member1");
    // The copied curve is read after its source clip is gone, so its characters must not be
    // borrowed from that clip.
    DestroySingleObject(clip);
    EXPECT_STREQ(copied.attribute.c_str(), "m_Color.a");
}

// A clip read from one run of bytes builds its float curve records at their
// first use: the time range, a reread straight after a load (growing,
// shrinking, or cut short so that only some records are read in place) and
// the list itself each see them as stored.
TEST(AnimationClip, FloatCurvesReadInPlaceAreBuiltAtFirstUse)
{
    const Bytes small = CurvesBytes(0, false), large = CurvesBytes(2, false);
    AnimationClip* clip = NewClip();
    ReadClip(*clip, large);
    // The range is asked for before GetFloatCurves is called on this clip, so it must count float
    // records not yet built: six keys at times 0 to 5 give the end of 5, while rotations reach
    // only 1 + 3 = 4.
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The last float curve's last key ends it; the other curves end sooner.
    EXPECT_EQ(clip->GetTimeRange(), std::make_pair(0.0f, 5.0f));
    // No list is asked for between these loads, so a reread can meet records that the load before
    // it left unbuilt.
    for (const Bytes* bytes : {&small, &large, &small})
        ReadClip(*clip, *bytes);
    EXPECT_EQ(DescribeDifference(WriteClip(*clip), small), "same");

    // Half of the large clip ends inside the stored data. A new clip reading the same half gives
    // the expected result, whatever the cut leaves, and the reused clip must match it with nothing
    // kept from the full load before.
    const Bytes cut(large.begin(), large.begin() + std::ptrdiff_t(large.size() / 2));
    AnimationClip* fresh = NewClip();
    ReadClip(*fresh, cut);
    ReadClip(*clip, large);
    ReadClip(*clip, cut);
    EXPECT_EQ(DescribeDifference(WriteClip(*clip), WriteClip(*fresh)), "same");
    ReadClip(*clip, large);
    ASSERT_EQ(clip->GetFloatCurves().size(), 4u);
    EXPECT_STREQ(clip->GetFloatCurves()[3].path.c_str(), "a/long/path/to/member23");
    EXPECT_EQ(clip->GetFloatCurves()[3].curve.GetKey(5).value, 235.0f);
    DestroySingleObject(fresh);
    DestroySingleObject(clip);
}

TEST(AnimationClip, CompressedRereadOverLoadedRotationsMatchesAFreshLoad)
{
    const Bytes plain = CurvesBytes(1, false), compressed = CurvesBytes(1, true);
    AnimationClip* fresh = NewClip();
    ReadClip(*fresh, compressed);
    AnimationClip* reread = NewClip();
    ReadClip(*reread, plain);
    ReadClip(*reread, compressed);
    ASSERT_EQ(reread->GetRotationCurves().size(), fresh->GetRotationCurves().size());
    for (std::size_t i = 0; i < fresh->GetRotationCurves().size(); ++i)
    {
        const auto& want = fresh->GetRotationCurves()[i].curve.GetKeys();
        const auto& got = reread->GetRotationCurves()[i].curve.GetKeys();
        ASSERT_EQ(got.size(), want.size()) << i;
        // Asks for equal bits, not near values: both clips unpack the same compressed data, so the
        // earlier plain keys must leave no trace. The size assertion has to come first, because
        // this reads want.size() keys from both arrays.
        EXPECT_EQ(std::memcmp(got.data(), want.data(), want.size() * sizeof(want[0])), 0) << i;
    }
    EXPECT_EQ(DescribeDifference(WriteClip(*reread), WriteClip(*fresh)), "same");
}

TEST(AnimationClip, NegativeFirstKeysAreReportedOncePerCompressedSave)
{
    struct Case
    {
        std::vector<float> firstKeys;
        bool compressed;
        std::size_t messages;
    };
    // Two curves begin before 0 in the first case, yet one message is expected for the whole clip.
    // A start of -0.000005 is close enough to 0 to pass, and an uncompressed save reports nothing.
    const Case cases[] = {
        {{-1, -2, 0}, true, 1},
        {{-0.000005f}, true, 0},
        {{-1, -2, 0}, false, 0},
    };
    for (const Case& c : cases)
    {
        AnimationClip* clip = NewClip("walk");
        clip->SetCompressed(c.compressed);
        for (float first : c.firstKeys)
        {
            QuaternionCurve curve;
            curve.curve.AddKey(KeyframeTpl<Quaternionf>(first, Quaternionf()));
            curve.curve.AddKey(KeyframeTpl<Quaternionf>(first + 1, Quaternionf()));
            clip->GetRotationCurves().push_back(curve);
        }
        LogCapture log;
        WriteClip(*clip);
        EXPECT_EQ(log.CountContaining("Animation Clip walk contains negative time keys."), c.messages);
    }
}

namespace
{
// A generic clip whose constant holds one constant curve of value 2.5,
// with or without the value delta every curve needs.
Bytes GenericClipBytes(bool withDelta)
{
    ByteSpeller out;
    out.String("g").Int(2).Byte(0).Byte(1).Align();
    out.Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);
    out.Float(60).Int(0).Floats({0, 0, 0, 0, 0, 0}).Int(4096);
    Bytes constant = DefaultMuscleConstantBytes();
    // From the end: the flags (12 bytes), the delta count, the index array,
    // six floats, the binding's count, then the constant clip's count.
    const std::size_t deltaCount = constant.size() - 16;
    // The index array takes 540 bytes (134 entries and their count), the floats 24 and the two
    // remaining counts 8, so this offset lies 572 bytes before the delta count. A change to the
    // constant's layout in this stretch moves it.
    const std::size_t constantCount = deltaCount - 4 * (134 + 1) - 24 - 8;
    // The delta goes in first: it lies behind constantCount, so replacing its 4 bytes by 12 leaves
    // that earlier offset valid. In the other order, the 4 bytes added with the value would shift
    // deltaCount.
    if (withDelta)
    {
        ByteSpeller delta;
        delta.Int(1).Float(2.5f).Float(2.5f);
        constant.erase(constant.begin() + std::ptrdiff_t(deltaCount), constant.begin() + std::ptrdiff_t(deltaCount + 4));
        constant.insert(constant.begin() + std::ptrdiff_t(deltaCount), delta.Get().begin(), delta.Get().end());
    }
    ByteSpeller values;
    values.Int(1).Float(2.5f);
    constant.erase(constant.begin() + std::ptrdiff_t(constantCount), constant.begin() + std::ptrdiff_t(constantCount + 4));
    constant.insert(constant.begin() + std::ptrdiff_t(constantCount), values.Get().begin(), values.Get().end());
    out.Append(constant).Int(0).Int(0).Int(0);
    return out.Get();
}
} // namespace

TEST(AnimationClip, StoredMuscleConstantLoadsIntoTheClipsAllocator)
{
    AnimationClip* clip = NewClip();
    LogCapture log;
    ReadClip(*clip, GenericClipBytes(true));
    EXPECT_TRUE(log.Empty()) << log.Text();
    const dozivar::ClipMuscleConstant* loaded = clip->GetMuscleConstant();
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->m_Clip.Get(), nullptr);
    ASSERT_EQ(loaded->m_Clip->m_ConstantClip.dataSize, 1u);
    EXPECT_EQ(loaded->m_Clip->m_ConstantClip.data[0], 2.5f);
    ASSERT_EQ(loaded->m_ValueArrayDeltaCount, 1u);
    // Entry 133 is the last of the index array, right before the spliced delta, so its -1 shows
    // that the fields around the splices were read at their places.
    EXPECT_EQ(loaded->m_IndexArray[133], -1);
    EXPECT_TRUE(clip->IsMuscleSpaceKind());
    // The first block was sized by the stored size and holds everything.
    const auto* head = clip->GetMuscleClipAllocator().GetHead();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->capacity, 4096u);
    EXPECT_EQ(head->next, nullptr);
}

TEST(AnimationClip, MuscleConstantTheSamplerCannotTrustIsDroppedNamingTheClip)
{
    AnimationClip* clip = NewClip();
    LogCapture log;
    // Without the delta the constant has one curve but a delta count of 0. The load then drops the
    // constant and logs the clip's name, so the sampler is never given a curve without its delta.
    ReadClip(*clip, GenericClipBytes(false));
    EXPECT_EQ(clip->GetMuscleConstant(), nullptr);
    EXPECT_EQ(log.CountContaining("AnimationClip 'g' has a muscle clip that cannot be played"), 1u) << log.Text();
}

TEST(AnimationClip, CheckConsistencyTurnsUnknownKindsIntoLegacyClips)
{
    struct Case
    {
        int kind;
        int expected;
        bool keepsConstant;
    };
    // Kinds 1 to 3 are known and stay; 0, 4 and -3 lie outside that range and become 1. A clip
    // turned legacy this way loses its bindings and constant, while one that was already legacy
    // keeps them, so the old kind decides and not the new one. Curves and events stay in all
    // cases.
    const Case cases[] = {{0, 1, false}, {4, 1, false}, {-3, 1, false}, {1, 1, true}, {2, 2, true}, {3, 3, true}};
    for (const Case& c : cases)
    {
        AnimationClip* clip = SmallLegacyClip();
        WriteClip(*clip); // makes the default constant in the clip's allocator
        // Bindings and constant must exist before the check, or finding none afterwards would
        // prove nothing.
        clip->GetBindingConstant().genericBindings.resize(2);
        clip->SetAnimationType(c.kind);
        clip->CheckConsistency();
        EXPECT_EQ(clip->GetAnimationType(), c.expected) << c.kind;
        EXPECT_EQ(clip->GetBindingConstant().genericBindings.empty(), !c.keepsConstant) << c.kind;
        EXPECT_EQ(clip->GetMuscleClipAllocator().GetHead() != nullptr, c.keepsConstant) << c.kind;
        EXPECT_EQ(clip->GetPositionCurves().size(), 1u);
        EXPECT_EQ(clip->GetEvents().size(), 1u);
        EXPECT_EQ(clip->IsMuscleSpaceKind(), c.expected != 1);
    }
}
