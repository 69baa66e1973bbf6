/*
 * Decodes an LZMA body that arrives in pieces. The first Process call reads the header and sets up
 * liblzma; that call and the later ones decode into one reused buffer and pass each filled part to
 * WriteDecompressed. The total and the running count are published with release stores. Once an
 * error is set, further input is ignored.
 */
#include "Runtime/WebStream/CompressedFileStream.h"

#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/WebStream/LzmaAllocator.h"

#include <algorithm>

CompressedFileStream::~CompressedFileStream()
{
    ReleaseDecoder();
}

// Returns to the state before initialisation, so a repeated call doesn't end the decoder twice.
void CompressedFileStream::ReleaseDecoder()
{
    if (m_DecoderReady)
        lzma_end(&m_Decoder);
    m_Decoder = LZMA_STREAM_INIT;
    m_DecoderReady = false;
    FreeInternal(m_OutputBuffer, kMemFile);
    m_OutputBuffer = nullptr;
}

void CompressedFileStream::Process(const uint8_t* data, uint32_t length)
{
    if (HasError())
        return;
    if (!m_DecoderReady && !InitializeDecoder(data, length))
        return;
    Decompress(data, length);
}

// Takes data and length by reference and moves them past the header, so Decompress sees compressed
// bytes only. The whole header must be in the first piece.
bool CompressedFileStream::InitializeDecoder(const uint8_t*& data, uint32_t& length)
{
    if (length < kLzmaHeaderSize)
    {
        SetError(Format("Invalid Ruvov Web File (LZMA header to short, got %d, needed %d).", static_cast<int>(length),
                        static_cast<int>(kLzmaHeaderSize)));
        return false;
    }

    const lzma_allocator* allocator = GetLzmaAllocator().GetLzmaAllocator();
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_ret result = lzma_properties_decode(&filters[0], allocator, data, 5);
    if (result == LZMA_OK)
    {
        // The size is little-endian: bytes 00 00 10 followed by zeros give 0x100000, or 1048576.
        uint64_t size = 0;
        for (int i = 0; i < 8; ++i)
            size |= uint64_t(data[5 + i]) << (8 * i);
        // Only the low 32 bits count; the decoder stops there (or at an end
        // marker when the size is marked unknown).
        lzma_options_lzma* options = static_cast<lzma_options_lzma*>(filters[0].options);
        options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
        lzma_set_ext_size(*options, size == UINT64_MAX ? size : (size & 0xFFFFFFFFu));
        m_Decoder.allocator = allocator;
        result = lzma_raw_decoder(&m_Decoder, filters);
        // An unknown size is stored as 0xFFFFFFFF, which in practice leaves the output buffer as
        // the limit in Decompress.
        m_UncompressedTotal.store(static_cast<uint32_t>(size), std::memory_order_release);
    }
    // Needed only while the decoder is set up, so the options are freed for both outcomes, through
    // the allocator that made them.
    allocator->free(allocator->opaque, filters[0].options);
    if (result != LZMA_OK)
    {
        lzma_end(&m_Decoder);
        m_Decoder = LZMA_STREAM_INIT;
        SetError(Format("Invalid Ruvov Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)",
                        static_cast<int>(result), data[0], data[1], data[2], data[3], data[4]));
        return false;
    }

    m_OutputBuffer = static_cast<uint8_t*>(
        MallocInternal(kOutputBufferSize, kDefaultMemoryAlignment, kMemFile, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (m_OutputBuffer == nullptr)
    {
        // m_DecoderReady is still false, so ReleaseDecoder would skip lzma_end; the decoder has to
        // be ended here.
        lzma_end(&m_Decoder);
        m_Decoder = LZMA_STREAM_INIT;
        SetError("Invalid Ruvov Web File (Decompression Failure).");
        return false;
    }
    m_DecoderReady = true;
    data += kLzmaHeaderSize;
    length -= kLzmaHeaderSize;
    return true;
}

void CompressedFileStream::Decompress(const uint8_t* data, uint32_t length)
{
    // One piece can unpack to more than the buffer holds, so decoding repeats until a pass yields
    // nothing.
    for (;;)
    {
        const uint32_t total = m_UncompressedTotal.load(std::memory_order_relaxed);
        const uint32_t count = m_DecompressedCount.load(std::memory_order_relaxed);
        // Never asks for more than the total allows: with 10 bytes left, room is at most 10. At 0
        // the body is complete and further input is dropped.
        const uint32_t room = std::min(kOutputBufferSize, total - count);
        if (room == 0)
            return;

        m_Decoder.next_in = data;
        m_Decoder.avail_in = length;
        m_Decoder.next_out = m_OutputBuffer;
        m_Decoder.avail_out = room;
        const lzma_ret result = lzma_code(&m_Decoder, LZMA_RUN);
        // LZMA_BUF_ERROR only says that no progress was possible, which is normal when a piece is
        // used up.
        if (result != LZMA_OK && result != LZMA_STREAM_END && result != LZMA_BUF_ERROR)
        {
            SetError("Invalid Ruvov Web File (Decompression Failure).");
            return;
        }

        const uint32_t produced = room - static_cast<uint32_t>(m_Decoder.avail_out);
        const uint32_t consumed = length - static_cast<uint32_t>(m_Decoder.avail_in);
        if (produced == 0)
            return;
        WriteDecompressed(produced);
        // Raised only after the bytes are written, so a reader that acquires the count doesn't run
        // ahead of them.
        m_DecompressedCount.store(count + produced, std::memory_order_release);
        if (HasError())
            return;
        data += consumed;
        length -= consumed;
    }
}
