/*
 * Turns a plain description into a clip laid out in allocator memory, and encodes key frames into
 * the 32-bit words such a clip streams from. Frames are appended in call order, closed once, and
 * the resulting words go into the description. The builder copies every array, so the description
 * can be dropped afterwards, while the clip depends on the allocator's memory.
 */
#include "Runtime/Animation/dozivar/Testing/ClipBuilder.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>

namespace dozivar::testing
{
namespace
{
// An empty source leaves the pointer unset with a count of 0. On a failed allocation the count is
// already written, so the caller must give up the clip.
template<class T>
bool CopyArray(const std::vector<T>& source, std::uint32_t& count, OffsetPtr<T>& pointer, memory::Allocator& alloc)
{
    count = std::uint32_t(source.size());
    if (source.empty())
        return true;
    T* elements = alloc.AllocateArray<T>(source.size());
    if (elements == nullptr)
        return false;
    std::copy(source.begin(), source.end(), elements);
    pointer.Set(elements);
    return true;
}
} // namespace

KeyStreamBuilder& KeyStreamBuilder::Frame(float time, std::initializer_list<StreamKey> keys)
{
    // The explicit vector selects the other overload; passing keys on directly would call this one
    // again.
    return Frame(time, std::vector<StreamKey>(keys));
}

KeyStreamBuilder& KeyStreamBuilder::Frame(float time, const std::vector<StreamKey>& keys)
{
    // A frame is its time, its key count and five words per key, so two keys take 12 words. Floats
    // are stored by bit pattern, not converted.
    m_Words.push_back(std::bit_cast<std::uint32_t>(time));
    m_Words.push_back(std::uint32_t(keys.size()));
    for (const StreamKey& key : keys)
        m_Words.insert(m_Words.end(), {key.curve, std::bit_cast<std::uint32_t>(key.a), std::bit_cast<std::uint32_t>(key.b),
                                       std::bit_cast<std::uint32_t>(key.c), std::bit_cast<std::uint32_t>(key.d)});
    return *this;
}

KeyStreamBuilder& KeyStreamBuilder::Close()
{
    // An empty frame at infinity comes after every finite time, so it must be added last.
    return Frame(std::numeric_limits<float>::infinity(), {});
}

ClipMuscleConstant* BuildMuscleClip(const ClipDescription& description, memory::Allocator& alloc)
{
    ClipMuscleConstant* constant = alloc.Allocate<ClipMuscleConstant>(16);
    Clip* clip = alloc.Allocate<Clip>(4);
    if (constant == nullptr || clip == nullptr)
        return nullptr;
    // The allocator hands out raw storage, so both objects are constructed before any field is
    // set.
    new (constant) ClipMuscleConstant();
    new (clip) Clip();
    constant->m_Clip.Set(clip);

    clip->m_StreamedClip.curveCount = description.streamCurveCount;
    clip->m_DenseClip.m_FrameCount = description.denseFrameCount;
    clip->m_DenseClip.m_CurveCount = description.denseCurveCount;
    clip->m_DenseClip.m_SampleRate = description.sampleRate;
    clip->m_DenseClip.m_BeginTime = description.beginTime;

    const std::size_t curveCount =
        description.streamCurveCount + description.denseCurveCount + description.constants.size();
    // A negative count means one delta per curve; any other is taken as given, even if it doesn't
    // match the curves.
    std::vector<ValueDelta> deltas(description.deltaCount < 0 ? curveCount : std::size_t(description.deltaCount));
    for (std::size_t i = 0; i < deltas.size() && i < description.startValues.size(); ++i)
        deltas[i].m_Start = description.startValues[i];
    for (std::size_t i = 0; i < deltas.size() && i < description.stopValues.size(); ++i)
        deltas[i].m_Stop = description.stopValues[i];

    // Stops at the first copy that fails, and the result is then null.
    const bool built = CopyArray(description.stream, clip->m_StreamedClip.dataSize, clip->m_StreamedClip.data, alloc) &&
                       CopyArray(description.denseSamples, clip->m_DenseClip.m_SampleArraySize,
                                 clip->m_DenseClip.m_SampleArray, alloc) &&
                       CopyArray(description.constants, clip->m_ConstantClip.dataSize, clip->m_ConstantClip.data, alloc) &&
                       CopyArray(deltas, constant->m_ValueArrayDeltaCount, constant->m_ValueArrayDelta, alloc);
    return built ? constant : nullptr;
}
} // namespace dozivar::testing
