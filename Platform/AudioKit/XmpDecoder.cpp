// IT, MOD, S3M and XM modules through libxmp, rendered at 44100 Hz stereo.
#include "Platform/AudioKit/SoundDecoder.h"

#include <xmp.h>

#include <cstring>
#include <vector>

namespace AudioKit
{
namespace
{
constexpr int kXmpRate = 44100;

// A type the caller already knows wins. Otherwise the module's description is searched for a
// tracker's name, and one that matches nothing, or is null, counts as MOD.
int XmpModuleType(const char* description, int suggested)
{
    if (suggested != kTypeUnknown)
        return suggested;
    const std::string text = description != nullptr ? description : "";
    if (text.find("Impulse") != std::string::npos)
        return kTypeIT;
    if (text.find("Scream Tracker 3") != std::string::npos)
        return kTypeS3M;
    if (text.find("Fast Tracker") != std::string::npos || text.find("FastTracker") != std::string::npos)
        return kTypeXM;
    return kTypeMOD;
}

// Owns a context that already has a module loaded. Start must succeed before Read or Seek, since
// it starts the player that both work on.
class XmpDecoder final : public SoundDecoder
{
public:
    explicit XmpDecoder(xmp_context context) : m_Context(context) {}
    ~XmpDecoder() override
    {
        // Undoes the set-up in reverse: the player uses the module, and the module belongs to the
        // context.
        xmp_end_player(m_Context);
        xmp_release_module(m_Context);
        xmp_free_context(m_Context);
    }

    bool Start(int suggested)
    {
        if (xmp_start_player(m_Context, kXmpRate, 0) != 0)
            return false;
        xmp_module_info module{};
        xmp_get_module_info(m_Context, &module);
        xmp_frame_info frame{};
        xmp_get_frame_info(m_Context, &frame);
        m_Format.type = XmpModuleType(module.mod != nullptr ? module.mod->type : nullptr, suggested);
        m_Format.format = kFormatPCM16;
        m_Format.bits = 16;
        m_Format.channels = 2;
        m_Format.rate = kXmpRate;
        // total_time is in milliseconds, so 90000 becomes 90000 * 44100 / 1000 = 3969000 frames.
        // Widening first keeps the product from overflowing an int.
        m_Format.frames = std::uint64_t(frame.total_time) * kXmpRate / 1000;
        return true;
    }

    std::size_t Read(float* frames, std::size_t count) override
    {
        // The end is remembered, so later reads give 0 until a Seek clears it.
        if (m_Ended)
            return 0;
        m_Block.resize(count * 2);
        // The size is in bytes: two channels of two bytes make 4 a frame. The last argument ends
        // playback once the module has looped, where 0 would let it repeat for ever.
        if (xmp_play_buffer(m_Context, m_Block.data(), int(count * 4), 1) != 0)
        {
            m_Ended = true;
            return 0;
        }
        // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
        for (std::size_t i = 0; i < count * 2; ++i)
            frames[i] = float(m_Block[i]) / 32768.0f;
        return count;
    }

    bool Seek(std::uint64_t frame) override
    {
        xmp_play_buffer(m_Context, nullptr, 0, 0); // forget the buffered block
        m_Ended = false;
        // The player seeks in milliseconds, rounded down here: frame 66150 is 1500 ms. A negative
        // result means the seek failed.
        return xmp_seek_time(m_Context, int(frame * 1000 / kXmpRate)) >= 0;
    }

private:
    xmp_context m_Context;
    std::vector<std::int16_t> m_Block;
    bool m_Ended = false;
};
} // namespace

int OpenXmpDecoder(std::unique_ptr<SoundSource>& source, int type, std::unique_ptr<SoundDecoder>& out)
{
    const std::vector<std::uint8_t> bytes = source->ReadAll();
    if (bytes.empty())
        return kErrFileEOF;
    xmp_context context = xmp_create_context();
    if (context == nullptr)
        return kErrMemory;
    if (xmp_load_module_from_memory(context, bytes.data(), long(bytes.size())) != 0)
    {
        xmp_free_context(context);
        return kErrFormat;
    }
    // From here the decoder owns the context, so a failing Start releases it through the
    // destructor. The load failure above has no decoder yet and frees the context itself. The
    // caller's `out` is set only on success.
    auto decoder = std::make_unique<XmpDecoder>(context);
    if (!decoder->Start(type))
        return kErrFormat;
    out = std::move(decoder);
    return kOK;
}
} // namespace AudioKit
