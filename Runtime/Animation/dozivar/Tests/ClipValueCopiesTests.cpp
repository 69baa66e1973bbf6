#include "Runtime/Animation/dozivar/Testing/ClipBuilder.h"
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/Testing/ValueArrayFixture.h"
#include "Runtime/Animation/dozivar/animation/ClipValueCopies.h"
#include "Runtime/Animation/dozivar/animation/StateClipEvaluation.h"
#include "Runtime/Base/Testing/ContractCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace dozivar;

namespace
{
using CopyKind = ClipValueCopyKind;

struct ValueCopyListCase
{
    std::string name;
    std::vector<CopyKind> kinds;              // copy i reads curves 4i.. and writes slot i
    std::vector<float4> expected;         // every slot after the run
};

void PrintTo(const ValueCopyListCase& c, std::ostream* out)
{
    *out << c.name;
}

// Curves 4i+1 .. 4i+4 for copy i; untouched slot lanes stay -1.
constexpr float kUntouchedLane = -1.0f;

const ValueCopyListCase kValueCopyLists[] = {
    {"PositionThenFloat", {CopyKind::ThreeZero, CopyKind::Float},
     {{1, 2, 3, 0}, {5, kUntouchedLane, kUntouchedLane, kUntouchedLane}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
    {"FloatThenPosition", {CopyKind::Float, CopyKind::ThreeZero},
     {{1, kUntouchedLane, kUntouchedLane, kUntouchedLane}, {5, 6, 7, 0}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
    {"PositionThenQuaternion", {CopyKind::ThreeZero, CopyKind::Four},
     {{1, 2, 3, 0}, {5, 6, 7, 8}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
    {"ScaleThenFloat", {CopyKind::ThreeOne, CopyKind::Float},
     {{1, 2, 3, 1}, {5, kUntouchedLane, kUntouchedLane, kUntouchedLane}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
    {"PositionThenTwoFloats", {CopyKind::ThreeZero, CopyKind::Float, CopyKind::Float},
     {{1, 2, 3, 0}, {5, kUntouchedLane, kUntouchedLane, kUntouchedLane}, {9, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
    {"PositionAlone", {CopyKind::ThreeZero},
     {{1, 2, 3, 0}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
    {"None", {},
     {{kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}, {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane},
      {kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane}}},
};

class ClipValueCopiesTest : public ::testing::TestWithParam<ValueCopyListCase>
{
};

TEST_P(ClipValueCopiesTest, EachCopyWritesItsSlotFromItsCurves)
{
    const ValueCopyListCase& c = GetParam();
    std::array<float, 12> curves{};
    for (std::size_t i = 0; i < curves.size(); ++i)
        curves[i] = float(i + 1);
    std::array<float4, 3> slots;
    slots.fill(float4(kUntouchedLane, kUntouchedLane, kUntouchedLane, kUntouchedLane));
    std::vector<ClipValueCopy> copies;
    for (std::size_t i = 0; i < c.kinds.size(); ++i)
        copies.push_back(ClipValueCopy{&curves[4 * i], &slots[i], c.kinds[i]});

    RunClipValueCopies(copies.data(), std::uint32_t(copies.size()));

    for (std::size_t i = 0; i < slots.size(); ++i)
        EXPECT_TRUE(dozivar::testing::Near(slots[i], c.expected[i], 0.0f)) << "slot " << i;
}

INSTANTIATE_TEST_SUITE_P(Lists, ClipValueCopiesTest, ::testing::ValuesIn(kValueCopyLists),
                         [](const ::testing::TestParamInfo<ValueCopyListCase>& info) { return info.param.name; });

// A clip of one streamed curve (0), three dense ones (1-3) and six constant
// ones (4-9), bound to one position, one quaternion and two floats.
struct BoundCopyCase
{
    std::string name;
    std::int16_t position, quaternion, firstFloat, secondFloat;
    std::uint32_t memoryCurves; // curves the clip's memory samples
    bool built;
};

void PrintTo(const BoundCopyCase& c, std::ostream* out)
{
    *out << c.name;
}

const BoundCopyCase kBoundCopyCases[] = {
    {"DensePositionConstantFloats", 1, -1, 4, 9, 10, true},
    {"ConstantPositionDenseFloat", 4, -1, 2, 7, 10, true},
    {"ConstantQuaternion", 1, 5, -1, 3, 10, true},
    {"StreamedAndDensePosition", 0, -1, 0, 6, 10, true},
    {"PositionEndingAtTheMemorysConstants", 4, -1, -1, 1, 7, true},
    {"PositionAcrossDenseAndConstant", 2, -1, 4, -1, 10, false},
    {"QuaternionAcrossDenseAndConstant", -1, 1, 4, -1, 10, false},
    {"FloatPastTheMemorysConstants", 1, -1, 7, -1, 7, false},
};

class BoundClipValueCopiesTest : public ::testing::TestWithParam<BoundCopyCase>
{
protected:
    dozivar::testing::ValueArrayFixture fixture{{kPositionType, kQuaternionType, kFloatType, kFloatType}};
    std::int16_t indices[4] = {};
    ClipBinding binding;
    ClipMuscleConstant* clip = nullptr;
    ValueArray* defaults = nullptr;

    void SetUp() override
    {
        const BoundCopyCase& c = GetParam();
        dozivar::testing::ClipDescription description;
        description.stream = dozivar::testing::KeyStreamBuilder().Frame(0.0f, {{0, 0.5f, -1, 0.25f, 37}}).Close().Words();
        description.streamCurveCount = 1;
        description.denseFrameCount = 2;
        description.denseCurveCount = 3;
        description.denseSamples = {1, 2, 3, 5, 7, 11};
        description.constants = {13, 17, 19, 23, 29, 31};
        clip = dozivar::testing::BuildMuscleClip(description, fixture.Alloc());
        indices[0] = c.position;
        indices[1] = c.quaternion;
        indices[2] = c.firstFloat;
        indices[3] = c.secondFloat;
        binding.m_ClipConstant = clip;
        binding.m_CurveCount = c.memoryCurves;
        binding.m_PositionIndices = &indices[0];
        binding.m_QuaternionIndices = &indices[1];
        binding.m_FloatIndices = &indices[2];
        defaults = fixture.NewValues();
        defaults->m_PositionValues[0] = float4(-1, -2, -3, -4);
        defaults->m_QuaternionValues[0] = float4(0, 0, 0, 1);
        defaults->m_FloatValues[0] = -5;
        defaults->m_FloatValues[1] = -6;
    }
};

std::array<std::uint32_t, 10> Bits(const ValueArray& values)
{
    const float4 p = values.m_PositionValues[0];
    const float4 q = values.m_QuaternionValues[0];
    return {std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y), std::bit_cast<std::uint32_t>(p.z),
            std::bit_cast<std::uint32_t>(p.w), std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
            std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w),
            std::bit_cast<std::uint32_t>(values.m_FloatValues[0]), std::bit_cast<std::uint32_t>(values.m_FloatValues[1])};
}

// Copies built once and run after sampling only the non-constant curves, into
// samples whose constant slots hold stale values, give the bits of sampling
// every curve and copying through the binding.
TEST_P(BoundClipValueCopiesTest, CopiesAfterSamplingTheCurvesMatchTheFullCopy)
{
    const BoundCopyCase& c = GetParam();
    ClipMemory& memory = *CreateClipMemory(*clip->m_Clip, c.memoryCurves, fixture.Alloc());
    ClipOutput& samples = *CreateClipOutput(10, fixture.Alloc());
    const float time = 0.25f;

    ValueArray& full = *fixture.NewValues();
    ValueArrayMask& mask = *fixture.NewMask(false);
    SampleClip(*clip->m_Clip, time, memory, samples);
    CopyClipValues(*defaults, binding, samples, 0, full, mask);

    for (std::uint32_t i = 0; i < 10; ++i)
        samples.m_Values[i] = 1000.0f + float(i);
    ValueArray& copied = *fixture.NewValues();
    std::array<ClipValueCopy, 8> copies;
    std::uint32_t count = 0;
    const bool built = BuildClipValueCopies(defaults, binding, memory, samples, copied, copies.data(),
                                            std::uint32_t(copies.size()), count);
    ASSERT_EQ(built, c.built);
    if (!built)
    {
        EXPECT_EQ(count, 0u);
        return;
    }
    SampleClipCurves(*clip->m_Clip, time, memory, samples);
    RunClipValueCopies(copies.data(), count);
    EXPECT_EQ(Bits(copied), Bits(full));
}

INSTANTIATE_TEST_SUITE_P(Bindings, BoundClipValueCopiesTest, ::testing::ValuesIn(kBoundCopyCases),
                         [](const ::testing::TestParamInfo<BoundCopyCase>& info) { return info.param.name; });
// A constant clip's copy list kept as values, into an output whose arrays
// lie far from its header (more than 16 bits of bytes, as separately
// allocated arrays may) or beside it, some before and some after: whether
// the room takes a list depends on the destinations' indices alone, in the
// array each copy's kind writes (a quaternion for Four). A list the room
// takes writes exactly the bytes its copy list writes; any other leaves it
// empty. Beside the header, lists whose destinations all lie within 16
// bits of it take the near form. A case that gives firstAt also runs with
// every array placed so that its first copy lands that many bytes from the
// header, at the edges of the near form.
struct ConstantRoomCase
{
    std::string name;
    std::vector<std::pair<CopyKind, std::uint32_t>> copies; // kind, destination index
    bool held;
    bool nearBeside = false;
    std::optional<std::int32_t> firstAt = {};
    bool nearAt = false;
};

void PrintTo(const ConstantRoomCase& c, std::ostream* out)
{
    *out << c.name;
}

// One past the indices a room takes, so that the first index out of range
// exists.
constexpr std::uint32_t kRoomFloats = ConstantCopies::kFloatIndices + 1;
constexpr std::uint32_t kRoomVectors = ConstantCopies::kVectorIndices + 1;
constexpr std::uint32_t kRoomQuaternions = 8;

const ConstantRoomCase kConstantRooms[] = {
    {"PositionAtTheFirstIndexThenAFloatAtTheLast", {{CopyKind::ThreeZero, 0}, {CopyKind::Float, kRoomFloats - 2}},
     true, true},
    {"QuaternionThenAFloatNearTheHeader", {{CopyKind::Four, 3}, {CopyKind::Float, 16000}}, true, true},
    {"ScaleAtTheLastVectorIndex", {{CopyKind::ThreeOne, kRoomVectors - 2}}, true},
    {"PositionAtTheLastIndexThenAFloatAtTheFirst", {{CopyKind::ThreeZero, kRoomVectors - 2}, {CopyKind::Float, 0}},
     true},
    {"FourFloatsAtTheEnds",
     {{CopyKind::Float, 1}, {CopyKind::Float, kRoomFloats - 2}, {CopyKind::Float, 0}, {CopyKind::Float, 7}},
     true},
    {"PositionOneIndexPastTheRange", {{CopyKind::ThreeZero, kRoomVectors - 1}}, false},
    {"FloatOneIndexPastTheRange", {{CopyKind::Float, kRoomFloats - 1}}, false},
    {"FiveFloats",
     {{CopyKind::Float, 1}, {CopyKind::Float, 2}, {CopyKind::Float, 3}, {CopyKind::Float, 5}, {CopyKind::Float, 6}},
     false},
    {"FloatThenAPosition", {{CopyKind::Float, 1}, {CopyKind::ThreeZero, 1}}, false},
    {"PositionThenTwoFloats", {{CopyKind::ThreeZero, 1}, {CopyKind::Float, 1}, {CopyKind::Float, 2}}, false},
    {"FloatAtTheLowestNearOffset", {{CopyKind::Float, 5}}, true, false, -32768, true},
    {"FloatAtTheHighestNearOffset", {{CopyKind::Float, 5}}, true, false, 32764, true},
    {"PositionAtTheHighestNearOffset", {{CopyKind::ThreeZero, 5}}, true, true, 32752, true},
    {"FloatOneStepAboveTheNearOffsets", {{CopyKind::Float, 5}}, true, false, 32768, false},
    {"FloatOneStepBelowTheNearOffsets", {{CopyKind::Float, 5}}, true, false, -32772, false},
    // Offset 0 would be the tag that ends a list.
    {"FloatAtTheHeader", {{CopyKind::Float, 5}}, true, false, 0, false},
};

// Where the output's arrays lie from its header.
enum class RoomLayout
{
    Far,    // each array at least 64 KiB from the header and from one another
    Beside, // around the header
    At,     // every array from one base
};

// An output laid out in one buffer, its header in the middle. Beside: the
// floats and then the quaternions end just before the header, the
// positions start just after it, the scales follow them. At: all four
// arrays start base bytes from the header (a case's copies write apart).
struct RoomOutput
{
    static constexpr std::size_t kGap = 65536;
    static constexpr std::size_t kVectorBytes = kRoomVectors * sizeof(float4);
    static constexpr std::size_t kHeader = 6 * kGap;
    std::vector<float4> buffer = std::vector<float4>(12 * kGap / sizeof(float4), float4(-1, -1, -1, -1));
    ValueArray* values = nullptr;

    RoomOutput(RoomLayout layout, std::ptrdiff_t base)
    {
        char* header = reinterpret_cast<char*>(buffer.data()) + kHeader;
        values = new (header) ValueArray();
        char* quaternions = header - kRoomQuaternions * sizeof(float4);
        char* floats = quaternions - kRoomFloats * sizeof(float);
        char* positions = header + 80;
        char* scales = positions + kVectorBytes;
        if (layout == RoomLayout::Far)
        {
            quaternions = header - 4 * kGap;
            floats = header + kGap;
            positions = header - 2 * kGap;
            scales = header + 3 * kGap;
        }
        if (layout == RoomLayout::At)
            quaternions = floats = positions = scales = header + base;
        values->m_FloatCount = kRoomFloats;
        values->m_FloatValues = reinterpret_cast<float*>(floats);
        values->m_PositionCount = kRoomVectors;
        values->m_PositionValues = reinterpret_cast<float4*>(positions);
        values->m_QuaternionCount = kRoomQuaternions;
        values->m_QuaternionValues = reinterpret_cast<float4*>(quaternions);
        values->m_ScaleCount = kRoomVectors;
        values->m_ScaleValues = reinterpret_cast<float4*>(scales);
    }

    // Worked out in bytes: a case may lay an array off its alignment on
    // purpose, and no reference to such an element may be formed.
    void* To(CopyKind kind, std::uint32_t index) const
    {
        switch (kind)
        {
        case CopyKind::Float:
            return Element(values->m_FloatValues, index);
        case CopyKind::ThreeZero:
            return Element(values->m_PositionValues, index);
        case CopyKind::ThreeOne:
            return Element(values->m_ScaleValues, index);
        case CopyKind::Four:
            break;
        }
        return Element(values->m_QuaternionValues, index);
    }
    template <class T> static void* Element(const OffsetPtr<T>& array, std::uint32_t index)
    {
        return reinterpret_cast<char*>(array.Get()) + sizeof(T) * index;
    }

    // Every byte but the header's.
    void Clear()
    {
        constexpr std::size_t header = kHeader / sizeof(float4);
        std::fill(buffer.begin(), buffer.begin() + header, float4(-1, -1, -1, -1));
        std::fill(buffer.begin() + header + 5, buffer.end(), float4(-1, -1, -1, -1));
    }
};

class ConstantCopiesTest : public ::testing::TestWithParam<ConstantRoomCase>
{
};

TEST_P(ConstantCopiesTest, TheRoomTakesListsByIndexAndWritesWhatTheCopyListWrites)
{
    const ConstantRoomCase& c = GetParam();
    std::vector<float> constants = {1.5f, -2.25f, 3.0f, 4.0f, 5.5f, 6.0f, 7.0f, 8.0f, 9.0f};
    Clip clip; // constant curves alone
    clip.m_ConstantClip.data = constants.data();
    clip.m_ConstantClip.dataSize = std::uint32_t(constants.size());
    for (const RoomLayout layout : {RoomLayout::Far, RoomLayout::Beside, RoomLayout::At})
    {
        if (layout == RoomLayout::At && !c.firstAt)
            continue;
        SCOPED_TRACE(layout == RoomLayout::Far ? "far" : layout == RoomLayout::Beside ? "beside" : "at");
        const auto [firstKind, firstIndex] = c.copies[0];
        const std::size_t firstBytes = firstIndex * (firstKind == CopyKind::Float ? sizeof(float) : sizeof(float4));
        RoomOutput output(layout, c.firstAt.value_or(0) - std::ptrdiff_t(firstBytes));
        std::vector<ClipValueCopy> copies;
        for (std::size_t i = 0; i < c.copies.size(); ++i)
        {
            const auto [kind, index] = c.copies[i];
            const float* from = kind == CopyKind::Float ? &constants[4 + i] : &constants[0];
            copies.push_back({from, output.To(kind, index), kind});
        }

        RunClipValueCopies(copies.data(), std::uint32_t(copies.size()));
        const std::vector<float4> listed = output.buffer;
        output.Clear();

        ConstantCopies room;
        room.m_Tags[0] = 4; // a stale room must not survive a list that does not fit
        const bool held = KeepConstantCopies(clip, copies.data(), std::uint32_t(copies.size()), *output.values, room);
        ASSERT_EQ(held, c.held);
        EXPECT_EQ(room.Holds(), c.held);
        if (!held)
            continue;
        const bool near = layout == RoomLayout::Beside ? c.nearBeside : layout == RoomLayout::At && c.nearAt;
        EXPECT_EQ((room.m_Tags[0] & ConstantCopies::kFar) == 0, near);
        WriteConstantCopies(room, *output.values);
        EXPECT_EQ(std::memcmp(output.buffer.data(), listed.data(), listed.size() * sizeof(float4)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Indices, ConstantCopiesTest, ::testing::ValuesIn(kConstantRooms),
                         [](const ::testing::TestParamInfo<ConstantRoomCase>& info) { return info.param.name; });

// A vector's store is an aligned one: a destination 4 bytes off 16 is a
// caller's fault, caught when the room takes the list.
TEST(ConstantCopiesContract, AVectorDestinationOffSixteenByteAlignmentIsRefused)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    std::vector<float> constants = {1.5f, -2.25f, 3.0f};
    Clip clip;
    clip.m_ConstantClip.data = constants.data();
    clip.m_ConstantClip.dataSize = std::uint32_t(constants.size());
    RoomOutput output(RoomLayout::At, 84);
    const ClipValueCopy copy{constants.data(), output.To(CopyKind::ThreeZero, 0), CopyKind::ThreeZero};
    ConstantCopies room;
    const std::string broken = BrokenContract([&] { KeepConstantCopies(clip, &copy, 1, *output.values, room); });
    EXPECT_NE(broken.find("% 16 == 0"), std::string::npos) << broken;
}

// Rooms no list makes: a far vector tag whose array field is past the
// scales', and tags of both forms in one list.
TEST(ConstantCopiesContract, ARoomOfMalformedTagsIsRefusedBeforeItsStores)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    const std::pair<std::array<std::uint16_t, 4>, const char*> rooms[] = {
        {{16 + 12 + 3, 0, 0, 0}, "(t0 & 12) != 12"},
        {{16, 4 + 2, 0, 0}, "ConstantTagsShareForm"},
        {{4 + 2, 0, 16, 0}, "ConstantTagsShareForm"},
    };
    for (const auto& [tags, contract] : rooms)
    {
        SCOPED_TRACE(contract);
        RoomOutput output(RoomLayout::Far, 0);
        ConstantCopies room;
        std::copy(tags.begin(), tags.end(), room.m_Tags);
        const std::string broken = BrokenContract([&] { WriteConstantCopies(room, *output.values); });
        EXPECT_NE(broken.find(contract), std::string::npos) << broken;
    }
}
} // namespace
