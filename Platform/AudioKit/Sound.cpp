/*
 * Serves a sound's frames by index, either from one buffer holding the whole sound or from a
 * window that slides along a decoder. Whether m_Decoder is set selects the path: DecodeWhole fills
 * the buffer and then drops the decoder, and from then on FetchFrame copies from memory. With a
 * decoder present, FetchFrame goes through FillStreamWindow, which shares the window, its start
 * and the end flag with RewindStream. The remaining methods answer queries from the format record
 * and change mode bits.
 */
#include "Platform/AudioKit/Sound.h"

#include "Platform/AudioKit/AudioSystem.h"

#include <algorithm>

namespace AudioKit
{
namespace
{
constexpr std::size_t kDecodeBlockFrames = 4096;
} // namespace

// Members are initialised in the order of their declaration, so m_Format is copied from the
// decoder before the pointer is moved away. Declaring m_Decoder ahead of m_Format would make
// GetFormat run on an empty pointer.
Sound::Sound(System& system, unsigned mode, std::unique_ptr<SoundDecoder> decoder, std::uint64_t sourceBytes)
    : m_System(system), m_Mode(mode), m_Format(decoder->GetFormat()), m_Decoder(std::move(decoder)),
      m_SourceBytes(sourceBytes)
{
}

Sound::~Sound() = default;

int Sound::DecodeWhole()
{
    const std::size_t channels = std::size_t(m_Format.channels);
    try
    {
        // Decoded straight into place; the announced length is only a hint.
        if (m_Format.frames != 0 && m_Format.frames < (std::uint64_t(1) << 31))
            m_Samples.reserve(std::size_t(m_Format.frames + 1) * channels);
        for (;;)
        {
            const std::size_t old = m_Samples.size();
            // Asks for all the room left in the buffer, or for 4096 frames once less than that
            // remains, in which case the buffer grows.
            const std::size_t block = std::max(kDecodeBlockFrames, (m_Samples.capacity() - old) / channels);
            m_Samples.resize(old + block * channels);
            const std::size_t got = m_Decoder->Read(m_Samples.data() + old, block);
            m_Samples.resize(old + got * channels);
            if (got < block)
                break;
        }
        m_Samples.shrink_to_fit();
    }
    catch (const std::bad_alloc&)
    {
        return kErrMemory;
    }
    // The count actually decoded replaces the announced one.
    m_Format.frames = m_Samples.size() / channels;
    // Dropping the decoder turns the object into a sample: FetchFrame, GetFrameCount,
    // GetSampleData and IsStream all test this pointer.
    m_Decoder.reset();
    return kOK;
}

std::uint64_t Sound::GetFrameCount() const { return m_Decoder != nullptr ? m_Format.frames : m_Samples.size() / std::size_t(m_Format.channels); }

bool Sound::FetchFrame(std::uint64_t index, float* out)
{
    const std::size_t channels = std::size_t(m_Format.channels);
    if (m_Decoder == nullptr)
    {
        if (index >= m_Samples.size() / channels)
            return false;
        std::copy_n(m_Samples.begin() + std::ptrdiff_t(index * channels), channels, out);
        return true;
    }
    if (!FillStreamWindow(index))
        return false;
    std::copy_n(m_Window.begin() + std::ptrdiff_t((index - m_WindowStart) * channels), channels, out);
    return true;
}

// Keeps the decoded frames from the requested one on; earlier ones are
// dropped, a jump backwards seeks the decoder.
bool Sound::FillStreamWindow(std::uint64_t index)
{
    const std::size_t channels = std::size_t(m_Format.channels);
    if (index < m_WindowStart)
    {
        // A refused seek leaves the window and its start as they were.
        if (!m_Decoder->Seek(index))
            return false;
        m_Window.clear();
        m_WindowStart = index;
        m_StreamEnded = false;
    }
    // A jump far ahead is not a seek: blocks are decoded and discarded until one contains the
    // index.
    while (index >= m_WindowStart + m_Window.size() / channels)
    {
        if (m_StreamEnded)
            return false;
        // Inside the loop the index lies at or past the window's end, so keepFrom is that end and
        // the whole old window goes. With frames 0 to 4095 held and 5000 wanted, the start becomes
        // 4096 and a full read covers up to 8191.
        const std::uint64_t keepFrom = std::min<std::uint64_t>(index, m_WindowStart + m_Window.size() / channels);
        m_Window.erase(m_Window.begin(), m_Window.begin() + std::ptrdiff_t((keepFrom - m_WindowStart) * channels));
        m_WindowStart = keepFrom;
        const std::size_t old = m_Window.size();
        m_Window.resize(old + kDecodeBlockFrames * channels);
        const std::size_t got = m_Decoder->Read(m_Window.data() + old, kDecodeBlockFrames);
        m_Window.resize(old + got * channels);
        // Only an empty read marks the end; after a short one the loop asks again if the index is
        // still not covered.
        if (got == 0)
            m_StreamEnded = true;
    }
    return true;
}

void Sound::RewindStream()
{
    if (m_Decoder == nullptr)
        return;
    // A window that still starts at 0 already holds the opening frames, so the decoder is left
    // alone.
    if (m_WindowStart != 0 || m_StreamEnded)
    {
        m_Decoder->Seek(0);
        m_Window.clear();
        m_WindowStart = 0;
        m_StreamEnded = false;
    }
}

int Sound::Release()
{
    // Release frees the sound, so no member may be used after this call.
    m_System.ForgetSound(this);
    return kOK;
}

// Loop and dimension bits are two separate groups, and a group is replaced only if the argument
// names one of its bits. Passing kMode3D alone keeps the loop setting. Other bits are ignored, so
// a sound cannot become a stream here.
int Sound::SetMode(unsigned mode)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.GetLock());
    constexpr unsigned kLoopBits = kModeLoopOff | kModeLoopNormal | kModeLoopBidi;
    constexpr unsigned kDimensionBits = kMode2D | kMode3D;
    if ((mode & kLoopBits) != 0)
        m_Mode = (m_Mode & ~kLoopBits) | (mode & kLoopBits);
    if ((mode & kDimensionBits) != 0)
        m_Mode = (m_Mode & ~kDimensionBits) | (mode & kDimensionBits);
    return kOK;
}

int Sound::GetMode(unsigned* mode) const
{
    if (mode == nullptr)
        return kErrInvalidParam;
    *mode = m_Mode;
    return kOK;
}

int Sound::GetLength(unsigned* length, unsigned unit) const
{
    if (length == nullptr)
        return kErrInvalidParam;
    const std::uint64_t frames = GetFrameCount();
    switch (unit)
    {
    // Multiplied in 64 bits before the division: 441000 frames at 44100 Hz give 10000 ms.
    case kTimeUnitMS: *length = unsigned(frames * 1000 / std::uint64_t(m_Format.rate)); return kOK;
    case kTimeUnitPCM: *length = unsigned(frames); return kOK;
    // Uses the described bit depth, not the floats held in memory: 1000 stereo frames of 16 bits
    // count as 4000 bytes.
    case kTimeUnitPCMBytes: *length = unsigned(frames * std::uint64_t(m_Format.channels * m_Format.bits / 8)); return kOK;
    case kTimeUnitRawBytes: *length = unsigned(m_SourceBytes); return kOK;
    default: return kErrInvalidParam;
    }
}

// Null pointers are skipped, so callers can ask for just the values they need.
int Sound::GetFormat(int* type, int* format, int* channels, int* bits) const
{
    if (type != nullptr)
        *type = m_Format.type;
    if (format != nullptr)
        *format = m_Format.format;
    if (channels != nullptr)
        *channels = m_Format.channels;
    if (bits != nullptr)
        *bits = m_Format.bits;
    return kOK;
}

int Sound::GetDefaults(float* frequency, float* volume, float* pan, int* priority) const
{
    if (frequency != nullptr)
        *frequency = float(m_Format.rate);
    if (volume != nullptr)
        *volume = 1.0f;
    if (pan != nullptr)
        *pan = 0.0f;
    if (priority != nullptr)
        *priority = 128;
    return kOK;
}

int Sound::SetUserData(void* userData)
{
    m_UserData = userData;
    return kOK;
}

int Sound::GetUserData(void** userData) const
{
    if (userData == nullptr)
        return kErrInvalidParam;
    *userData = m_UserData;
    return kOK;
}
} // namespace AudioKit
