// A clip read from a source that holds the file as one run of bytes parses
// its curve records in place; the same bytes read from a table of separate
// blocks go field by field. Both must load the same clip and log the same
// errors, whatever the bytes.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ClipTransferContext.h"
#include "Runtime/Animation/Testing/ClipBytes.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Core/Serialize/PPtrFileRemapper.h"
#include "Runtime/SerializedFile/MemoryCacheReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace animation_testing;

namespace
{
constexpr int kSeparateBlockSize = 256;

KeyframeTpl<Vector3f> SlopedVector3Key(float time, Vector3f value)
{
    KeyframeTpl<Vector3f> key(time, value);
    key.inSlope = Vector3f(0.5f, 0, 0);
    key.outSlope = Vector3f(0, -0.5f, 0);
    return key;
}

// Float curves with short and long names (one past the in-place limit),
// position and rotation curves, and a script reference.
Bytes ClipOfEveryCurveKind()
{
    AnimationClip* clip = NewClip("kinds");
    for (int c = 0; c < 6; ++c)
    {
        FloatCurve curve;
        curve.path = c == 4 ? std::string(300, 'x').c_str() : ("Body/Part" + std::to_string(c)).c_str();
        curve.attribute = c == 2 ? "" : "material._Color.a";
        curve.classID = 23 + c;
        curve.script = PPtr<MonoScript>(c == 3 ? 1234 : 0);
        for (int k = 0; k < 2 + 3 * c; ++k)
            curve.curve.AddKey(Keyframe(float(k) / 7, float(c * 1000 + k)));
        clip->GetFloatCurves().push_back(curve);

        Vector3Curve position;
        position.path = ("p" + std::to_string(c)).c_str();
        for (int k = 0; k <= c; ++k)
            position.curve.AddKey(SlopedVector3Key(float(k), Vector3f(float(c), float(k), 2)));
        clip->GetPositionCurves().push_back(position);

        QuaternionCurve rotation;
        rotation.path = c == 1 ? "" : "r";
        rotation.curve.AddKey(KeyframeTpl<Quaternionf>(0.0f, Quaternionf(0, 0, 0, 1)));
        rotation.curve.AddKey(KeyframeTpl<Quaternionf>(1.0f + float(c), Quaternionf(0, 0.6f, 0, 0.8f)));
        clip->GetRotationCurves().push_back(rotation);
    }
    clip->GetScaleCurves().push_back(clip->GetPositionCurves()[5]);
    const Bytes bytes = WriteClip(*clip);
    DestroySingleObject(clip);
    return bytes;
}

// A generic clip of curveCount float curves, a binding per curve (one with a
// script) and a muscle constant of constant values with their deltas, of the
// stored size given.
Bytes GenericClipOf(int curveCount, std::uint32_t muscleClipSize = 4096)
{
    AnimationClip* clip = NewClip("generic");
    clip->SetAnimationType(AnimationClip::kGeneric);
    for (int c = 0; c < curveCount; ++c)
    {
        FloatCurve curve;
        curve.path = ("Crowd/Member" + std::to_string(c)).c_str();
        curve.attribute = "m_Color.a";
        curve.classID = 212;
        for (int k = 0; k < 4; ++k)
            curve.curve.AddKey(Keyframe(float(k) / 10, float(c + k)));
        clip->GetFloatCurves().push_back(curve);
        GenericBinding binding;
        binding.path = std::uint32_t(c * 7919);
        binding.attribute = std::uint32_t(c + 1);
        binding.script = PPtr<Object>(c == 2 ? 4242 : 0);
        binding.classID = std::uint16_t(212 + c);
        binding.customType = std::uint8_t(c);
        binding.isPPtrCurve = std::uint8_t(c == 4);
        clip->GetBindingConstant().genericBindings.push_back(binding);
    }
    dozivar::memory::ChainedAllocator& allocator = clip->GetMuscleClipAllocator();
    auto* constant = new (allocator.Allocate(sizeof(dozivar::ClipMuscleConstant), 16)) dozivar::ClipMuscleConstant();
    auto* data = new (allocator.Allocate<dozivar::Clip>()) dozivar::Clip();
    constant->m_Clip = data;
    float* values = allocator.AllocateArray<float>(curveCount, 4);
    auto* deltas = allocator.AllocateArray<dozivar::ValueDelta>(curveCount, 4);
    for (int c = 0; c < curveCount; ++c)
    {
        values[c] = float(c) + 0.5f;
        deltas[c] = dozivar::ValueDelta{float(c), -float(c)};
    }
    data->m_ConstantClip.dataSize = curveCount;
    data->m_ConstantClip.data = values;
    constant->m_ValueArrayDeltaCount = curveCount;
    constant->m_ValueArrayDelta = deltas;
    clip->SetMuscleConstant(constant, muscleClipSize);
    const Bytes bytes = WriteClip(*clip);
    DestroySingleObject(clip);
    return bytes;
}
Bytes GenericClipWithBindings() { return GenericClipOf(5); }

// Names that fill whole words, so no padding follows them: the byte after
// each is the next field's first (a name's length, a class, the next
// record's key count, the next list's count).
Bytes ClipOfWordLongNames()
{
    AnimationClip* clip = NewClip("words");
    for (int c = 0; c < 3; ++c)
    {
        FloatCurve curve;
        curve.path = c == 0 ? "Body" : c == 1 ? "Body/Arm" : "Body/Arm/Han";
        curve.attribute = c == 2 ? "m_IsActive.a" : "m_On";
        curve.classID = 0x01020304 + c;
        curve.curve.AddKey(Keyframe(0.0f, float(c)));
        curve.curve.AddKey(Keyframe(1.0f, float(-c)));
        clip->GetFloatCurves().push_back(curve);

        Vector3Curve position;
        position.path = c == 1 ? "" : "Legs";
        position.curve.AddKey(SlopedVector3Key(float(c), Vector3f(1, float(c), 3)));
        clip->GetPositionCurves().push_back(position);
        clip->GetScaleCurves().push_back(position);

        QuaternionCurve rotation;
        rotation.path = "Head/Eye";
        rotation.curve.AddKey(KeyframeTpl<Quaternionf>(float(c), Quaternionf(0, 0.6f, 0, 0.8f)));
        clip->GetRotationCurves().push_back(rotation);
    }
    const Bytes bytes = WriteClip(*clip);
    DestroySingleObject(clip);
    return bytes;
}

// Records that share their key count and their names' padded sizes while
// the names' lengths differ within that padding; a record in the middle
// has more keys, another a name padded one word longer, and the records
// after each return to the first layout.
Bytes ClipOfRecordsSharingALayout()
{
    AnimationClip* clip = NewClip("shared");
    const char* const attributes[] = {"m_On.a", "m_Col.a", "m_Colo.a", "m_On.ab"};
    const char* const paths[] = {"Body/Arm0", "Body/Arm10", "Body/Arm210", "Body/Arm3"};
    for (int c = 0; c < 12; ++c)
    {
        FloatCurve curve;
        curve.path = c == 8 ? "Body/Arm/Hand" : paths[c % 4];
        curve.attribute = attributes[c % 4];
        curve.classID = 100 + c;
        for (int k = 0; k < (c == 5 ? 5 : 3); ++k)
            curve.curve.AddKey(Keyframe(float(k), float(c * 10 + k)));
        clip->GetFloatCurves().push_back(curve);

        Vector3Curve position;
        position.path = c == 7 ? "Feet" : std::string(std::size_t(1 + c % 3), 'p').c_str();
        for (int k = 0; k < (c == 3 ? 1 : 2); ++k)
            position.curve.AddKey(SlopedVector3Key(float(k), Vector3f(float(c), float(k), 1)));
        clip->GetPositionCurves().push_back(position);
    }
    const Bytes bytes = WriteClip(*clip);
    DestroySingleObject(clip);
    return bytes;
}

// Float curves of one key count with empty attributes: a layout learnt
// from the first holds a name of no characters (and no padding).
Bytes ClipOfEmptyAttributes()
{
    AnimationClip* clip = NewClip("empty");
    for (int c = 0; c < 3; ++c)
    {
        FloatCurve curve;
        curve.path = "Body";
        curve.classID = 40 + c;
        curve.curve.AddKey(Keyframe(0.0f, float(c)));
        curve.curve.AddKey(Keyframe(1.0f, float(c + 1)));
        clip->GetFloatCurves().push_back(curve);
    }
    const Bytes bytes = WriteClip(*clip);
    DestroySingleObject(clip);
    return bytes;
}

std::vector<Bytes> Fixtures()
{
    return {ClipOfEveryCurveKind(), GenericClipWithBindings(), ClipOfWordLongNames(), ClipOfRecordsSharingALayout(),
            ClipOfEmptyAttributes()};
}

struct ClipLoad
{
    Bytes written;
    std::string log;
};

std::string PrintedText(const LogCapture& log)
{
    std::string text;
    for (const CapturedPrint& print : log.Prints())
        text += print.text;
    // The two sources name themselves differently in position reports.
    for (std::size_t at = text.find("MemoryStream"); at != std::string::npos; at = text.find("MemoryStream"))
        text.replace(at, 12, "none");
    return text;
}

void ReadClipThrough(CacheReaderBase& source, AnimationClip& clip, std::size_t start, std::size_t size,
                     TransferInstructionFlags flags)
{
    BinaryReadTransfer transfer(flags);
    transfer.GetCachedReader().InitRead(source, start, size);
    clip.VirtualTransfer(transfer);
    transfer.GetCachedReader().End();
}

// stored, after `prefix` bytes of another object, read into clip as one run
// of bytes or as separate blocks; the window is the stored bytes.
void ReadStoredInto(AnimationClip& clip, const Bytes& stored, bool oneRun, std::size_t prefix = 0,
                    TransferInstructionFlags flags = kNoTransferInstructionFlags)
{
    Bytes file(prefix, 0xEE);
    file.insert(file.end(), stored.begin(), stored.end());
    if (oneRun)
    {
        DynamicArray<std::uint8_t> data;
        data.assign(file.begin(), file.end());
        MemoryCacheReader source(data);
        ReadClipThrough(source, clip, prefix, stored.size(), flags);
        return;
    }
    std::vector<std::vector<unsigned char>> blocks;
    std::vector<unsigned char*> table;
    for (std::size_t at = 0; at < file.size(); at += kSeparateBlockSize)
    {
        blocks.emplace_back(file.begin() + std::ptrdiff_t(at),
                            file.begin() + std::ptrdiff_t(std::min(file.size(), at + kSeparateBlockSize)));
        blocks.back().resize(kSeparateBlockSize);
    }
    for (auto& block : blocks)
        table.push_back(block.data());
    MemoryCacherReadBlocks source(table.data(), file.size(), kSeparateBlockSize);
    ReadClipThrough(source, clip, prefix, stored.size(), flags);
}

// A fresh clip loaded through ReadStoredInto; inspect sees the loaded clip.
ClipLoad LoadClipThrough(const Bytes& stored, bool oneRun, std::size_t prefix = 0,
                         const std::function<void(AnimationClip&)>& inspect = {},
                         TransferInstructionFlags flags = kNoTransferInstructionFlags)
{
    AnimationClip* clip = NewClip();
    ClipLoad loaded;
    {
        LogCapture log;
        ReadStoredInto(*clip, stored, oneRun, prefix, flags);
        loaded.log = PrintedText(log);
    }
    if (inspect)
        inspect(*clip);
    loaded.written = WriteClip(*clip);
    DestroySingleObject(clip);
    return loaded;
}

void ExpectSameClipLoad(const Bytes& stored, const std::string& what, std::size_t prefix = 0)
{
    const ClipLoad inPlace = LoadClipThrough(stored, true, prefix), fieldByField = LoadClipThrough(stored, false, prefix);
    EXPECT_EQ(DescribeDifference(inPlace.written, fieldByField.written), "same") << what;
    EXPECT_EQ(inPlace.log, fieldByField.log) << what;
}
} // namespace

TEST(ClipCurveRead, InPlaceLoadsWhatTheFieldReadLoads)
{
    for (const Bytes& stored : Fixtures())
    {
        const ClipLoad loaded = LoadClipThrough(stored, true);
        EXPECT_EQ(DescribeDifference(loaded.written, stored), "same");
        EXPECT_EQ(loaded.log, "");
        // Padding counts from the window's start, wherever the object lies.
        for (std::size_t prefix : {1u, 2u, 3u, 255u, 256u})
            ExpectSameClipLoad(stored, "after " + std::to_string(prefix), prefix);
    }
}

// A file's references: instance ID = 1000 * file index + identifier + 7, so
// that a null reference maps too.
class ShiftingRemapper : public PPtrFileRemapper
{
public:
    ShiftingRemapper() : m_Previous(GetPPtrFileRemapper()) { SetPPtrFileRemapper(this); }
    ~ShiftingRemapper() override { SetPPtrFileRemapper(m_Previous); }
    ShiftingRemapper(const ShiftingRemapper&) = delete;
    ShiftingRemapper& operator=(const ShiftingRemapper&) = delete;

    void InstanceIDToLocalSerializedObjectIdentifier(int, LocalSerializedObjectIdentifier&, TransferInstructionFlags) override {}
    int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier,
                                                    TransferInstructionFlags) override
    {
        return identifier.localSerializedFileIndex * 1000 + identifier.localIdentifierInFile + 7;
    }

private:
    PPtrFileRemapper* m_Previous;
};

// Read from a file, every float curve's and binding's script goes through
// the file's remapper, in place as field by field.
TEST(ClipCurveRead, FileReadsMapEveryScript)
{
    ShiftingRemapper remapper;
    struct Case
    {
        Bytes stored;
        std::vector<int> curveScripts, bindingScripts;
    };
    const Case cases[] = {
        {ClipOfEveryCurveKind(), {7, 7, 7, 1234007, 7, 7}, {}},
        {GenericClipWithBindings(), {7, 7, 7, 7, 7}, {7, 7, 4242007, 7, 7}},
    };
    for (const Case& c : cases)
    {
        for (bool oneRun : {true, false})
        {
            std::vector<int> curveScripts, bindingScripts;
            const auto scripts = [&](AnimationClip& clip)
            {
                for (const FloatCurve& curve : clip.GetFloatCurves())
                    curveScripts.push_back(curve.script.GetInstanceID());
                for (const GenericBinding& binding : clip.GetBindingConstant().genericBindings)
                    bindingScripts.push_back(binding.script.GetInstanceID());
            };
            const ClipLoad loaded = LoadClipThrough(c.stored, oneRun, 0, scripts, kTransferSerializedFile);
            EXPECT_EQ(loaded.log, "") << oneRun;
            EXPECT_EQ(curveScripts, c.curveScripts) << oneRun;
            EXPECT_EQ(bindingScripts, c.bindingScripts) << oneRun;
        }
    }
}

// Names of 253 to 256 characters pad to the same size (252 to a word less),
// and 256 is past the longest name read in place, so a layout learnt from
// the records before it must not take it. Checks that every record, before
// and after the 256-character one, loads as stored, in place as field by
// field (not which way each record was read).
TEST(ClipCurveRead, NamesPastTheLongestLoadAsStored)
{
    const std::size_t lengths[] = {253, 255, 254, 252, 255, 256, 253};
    AnimationClip* clip = NewClip("longest");
    for (std::size_t c = 0; c < std::size(lengths); ++c)
    {
        FloatCurve curve;
        curve.path = std::string(lengths[c], char('a' + c)).c_str();
        curve.attribute = "m_On";
        curve.classID = int(c);
        curve.curve.AddKey(Keyframe(float(c), 1.0f));
        clip->GetFloatCurves().push_back(curve);

        Vector3Curve position;
        position.path = std::string(lengths[c], char('p' + c)).c_str();
        position.curve.AddKey(SlopedVector3Key(float(c), Vector3f(1, 2, 3)));
        clip->GetPositionCurves().push_back(position);
    }
    const Bytes stored = WriteClip(*clip);
    DestroySingleObject(clip);
    const ClipLoad loaded = LoadClipThrough(stored, true);
    EXPECT_EQ(DescribeDifference(loaded.written, stored), "same");
    EXPECT_EQ(loaded.log, "");
    ExpectSameClipLoad(stored, "longest names", 1);
}

// Lists of many kilobytes, copied a stretch at a time while they are
// parsed: position records whose word-long names end each record, so the
// zero after a name lands on the next record's first byte. The first name
// grows a word at a time, moving every later record's end by 4 bytes, so
// that some record ends on each 4-byte step of a stretch's end; a float
// list follows, which continues in what the position list gave back.
TEST(ClipCurveRead, ListsLongerThanACopyStretchLoadAsStored)
{
    for (int words = 1; words <= 16; ++words)
    {
        AnimationClip* clip = NewClip("long");
        for (int c = 0; c < 160; ++c)
        {
            Vector3Curve position;
            position.path = c == 0 ? std::string(std::size_t(4 * words), 'w').c_str() : c % 3 == 0 ? "Leg/Foot" : "Legs";
            position.curve.AddKey(SlopedVector3Key(float(c), Vector3f(1, float(c), 3)));
            clip->GetPositionCurves().push_back(position);

            FloatCurve curve;
            curve.path = c % 2 == 0 ? "Body" : "Body/Arm";
            curve.attribute = "m_On";
            curve.classID = c;
            for (int k = 0; k <= c % 4; ++k)
                curve.curve.AddKey(Keyframe(float(k), float(c)));
            clip->GetFloatCurves().push_back(curve);
        }
        const Bytes stored = WriteClip(*clip);
        DestroySingleObject(clip);
        // Names are read as zero-ended text too.
        const auto namesEnd = [&](AnimationClip& loadedClip)
        {
            for (const Vector3Curve& position : loadedClip.GetPositionCurves())
                ASSERT_EQ(std::strlen(position.path.c_str()), position.path.size()) << words;
            for (const FloatCurve& curve : loadedClip.GetFloatCurves())
                ASSERT_EQ(std::strlen(curve.path.c_str()) + std::strlen(curve.attribute.c_str()),
                          curve.path.size() + curve.attribute.size())
                    << words;
        };
        const ClipLoad loaded = LoadClipThrough(stored, true, 0, namesEnd);
        EXPECT_EQ(DescribeDifference(loaded.written, stored), "same") << words;
        EXPECT_EQ(loaded.log, "") << words;
        ExpectSameClipLoad(stored, "first name of " + std::to_string(words) + " words", 3);
    }
}

// Rereads of one clip, each through one run (keys, and bindings that do
// not fit beside the constant, borrowed from the clip's storage, which the
// next read replaces, and a small constant placed in it too) or through
// separate blocks (read field by field into what the clip holds), with
// more, fewer and no bindings than the read before.
TEST(ClipCurveRead, RereadsOverBorrowedBindingsLoadAsStored)
{
    const Bytes generic = GenericClipWithBindings(), plain = ClipOfEveryCurveKind();
    const Bytes cut(generic.begin(), generic.begin() + std::ptrdiff_t(generic.size() - 8));
    const Bytes fewer = GenericClipOf(3), more = GenericClipOf(9), small = GenericClipOf(4, 2048);
    // Bindings that do not fit beside their constant go to the curve storage.
    const Bytes many = GenericClipOf(300, 8192);
    bool smallInStorage = false;
    LoadClipThrough(small, true, 0, [&](AnimationClip& loaded)
                    { smallInStorage = loaded.GetMuscleClipAllocator().HasExternalBlocks(); });
    ASSERT_TRUE(smallInStorage);
    const Bytes* reads[] = {&small, &generic, &generic, &fewer, &small, &more,  &cut,    &small, &small,
                            &more,  &fewer,   &small,   &plain, &many,  &fewer, &many,   &many,  &generic, &more};
    for (int order : {0, 1, 2})
    {
        AnimationClip* clip = NewClip();
        for (std::size_t i = 0; i < std::size(reads); ++i)
        {
            // Alternating either way, or every read through one run.
            const bool oneRun = order == 2 || (i % 2 == 0) == (order == 0);
            ReadStoredInto(*clip, *reads[i], oneRun);
            const Bytes want = LoadClipThrough(*reads[i], true).written;
            EXPECT_EQ(DescribeDifference(WriteClip(*clip), want), "same") << i << (oneRun ? " one run" : " blocks");
        }
        DestroySingleObject(clip);
    }
}

TEST(ClipCurveRead, TruncatedClipsLoadAndReportAsTheFieldReadDoes)
{
    for (const Bytes& stored : Fixtures())
        for (std::size_t length = 0; length < stored.size(); length += 3)
            ExpectSameClipLoad(Bytes(stored.begin(), stored.begin() + std::ptrdiff_t(length)),
                               "cut at " + std::to_string(length));
}

TEST(ClipCurveRead, DamagedWordsLoadAndReportAsTheFieldReadDoes)
{
    // Every word in turn made a huge count or length, then a small one; then
    // replaced by lengths just below the 32-bit wrap and one past the
    // longest name read in place.
    for (const Bytes& stored : Fixtures())
        for (std::size_t at = 0; at + 4 <= stored.size(); at += 4)
        {
            for (std::uint8_t top : {std::uint8_t(0x7F), std::uint8_t(0x00)})
            {
                Bytes bad = stored;
                bad[at + 3] = top;
                bad[at + 1] ^= 0x01;
                ExpectSameClipLoad(bad, "word at " + std::to_string(at) + " top " + std::to_string(top));
            }
            for (std::uint32_t word : {0xFFFFFFFFu, 0xFFFFFFFDu, 256u})
            {
                Bytes bad = stored;
                for (int b = 0; b < 4; ++b)
                    bad[at + std::size_t(b)] = std::uint8_t(word >> (8 * b));
                ExpectSameClipLoad(bad, "word at " + std::to_string(at) + " set to " + std::to_string(word));
            }
        }
}

namespace
{
struct NameRead
{
    std::string text;
    bool ownsChars = false;
    bool endsInZero = false;
    std::int32_t next = 0;
    std::size_t position = 0;
    std::string log;
};

// `lead` bytes, then a name and the word after it, read from separate
// blocks (so field by field), into the clip's storage or, without it, as
// an engine string.
NameRead ReadNameAfter(const Bytes& bytes, std::size_t lead, bool intoStorage)
{
    std::vector<unsigned char> block(bytes.begin(), bytes.end());
    block.resize(kSeparateBlockSize);
    unsigned char* table[] = {block.data()};
    MemoryCacherReadBlocks source(table, bytes.size(), kSeparateBlockSize);
    CurveKeyStorage storage;
    ClipTransferContext context;
    context.keys = &storage;
    NameRead read;
    {
        LogCapture log;
        BinaryReadTransfer transfer;
        transfer.GetCachedReader().InitRead(source, 0, bytes.size());
        if (intoStorage)
            transfer.SetUserData(&context);
        unsigned char skipped[3];
        if (lead != 0)
            transfer.ReadDirect(skipped, lead);
        CurveName name;
        transfer.Transfer(name, "path");
        transfer.Transfer(read.next, "next");
        read.text.assign(name.view());
        read.ownsChars = name.OwnsChars();
        read.endsInZero = name.c_str()[name.size()] == '\0';
        read.position = transfer.GetCachedReader().GetPosition();
        transfer.GetCachedReader().End();
        read.log = PrintedText(log);
    }
    return read;
}

Bytes NameField(std::size_t lead, std::uint32_t length, const std::string& chars, std::size_t padding)
{
    Bytes bytes(lead, 0xAB);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(std::uint8_t(length >> shift));
    bytes.insert(bytes.end(), chars.begin(), chars.end());
    bytes.insert(bytes.end(), padding, 0);
    for (std::uint8_t b : {0x11, 0x22, 0x33, 0x44})
        bytes.push_back(b);
    return bytes;
}
} // namespace

// A name read field by field into the clip's storage borrows its
// characters there and reads, aligns and reports as a string does.
TEST(ClipCurveRead, StreamedNamesReadAsStringsDo)
{
    struct Case
    {
        const char* what;
        std::uint32_t length;
        std::string chars;
        std::size_t paddingAfterAligned; // padding when lead + 4 + chars is aligned
    };
    const Case cases[] = {
        {"short", 5, "Hello", 0},
        {"word long", 4, "Word", 0},
        {"empty", 0, "", 0},
        {"huge length", 0x7F000005u, "Hello", 0},
        {"longer than the window", 40, "Hello", 0},
    };
    for (const Case& c : cases)
        for (std::size_t lead = 0; lead < 4; ++lead)
        {
            const std::size_t end = lead + 4 + c.chars.size();
            const Bytes bytes = NameField(lead, c.length, c.chars, (0 - end) & 3);
            const NameRead asString = ReadNameAfter(bytes, lead, false), intoStorage = ReadNameAfter(bytes, lead, true);
            const std::string what = std::string(c.what) + " after " + std::to_string(lead);
            EXPECT_EQ(intoStorage.text, asString.text) << what;
            EXPECT_EQ(intoStorage.next, asString.next) << what;
            EXPECT_EQ(intoStorage.position, asString.position) << what;
            EXPECT_EQ(intoStorage.log, asString.log) << what;
            EXPECT_TRUE(intoStorage.endsInZero) << what;
            EXPECT_FALSE(intoStorage.ownsChars) << what;
        }
    // The fixture reads as written, each name followed by the next word.
    const NameRead shortName = ReadNameAfter(NameField(1, 5, "Hello", 2), 1, true);
    EXPECT_EQ(shortName.text, "Hello");
    EXPECT_EQ(shortName.next, 0x44332211);
    EXPECT_EQ(shortName.log, "");
}

// A detached name keeps nothing borrowed, an empty one included: the clip's
// storage it was read from is released after the detach.
TEST(CurveName, DetachLeavesNoNamePointingAtBorrowedCharacters)
{
    const char stored[] = "abc\0def";
    for (std::uint32_t length : {0u, 3u})
    {
        CurveName name(stored + 3 - length, length);
        ASSERT_TRUE(name.Detach());
        EXPECT_TRUE(name.c_str() < stored || name.c_str() >= stored + sizeof(stored)) << length;
        EXPECT_EQ(name.view(), std::string_view(stored + 3 - length, length));
    }
}
