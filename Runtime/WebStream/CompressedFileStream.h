#pragma once
// A file stream over an LZMA-coded body: reads the 13-byte LZMA header, then
// decodes through one 256 KiB output buffer and hands each decoded piece to
// WriteDecompressed of the concrete target (memory blocks or disk cache).
#include "Runtime/WebStream/FileStream.h"

#include <atomic>
#include <lzma.h>

class CompressedFileStream : public FileStream
{
public:
    static constexpr uint32_t kLzmaHeaderSize = 13;
    static constexpr uint32_t kOutputBufferSize = 262144;

    CompressedFileStream() = default;
    ~CompressedFileStream() override;

    void Finish() override { ReleaseDecoder(); }
    void Cleanup() override { ReleaseDecoder(); }
    void Process(const uint8_t* data, uint32_t length) override;
    uint32_t GetTotalSize() const override { return m_UncompressedTotal.load(std::memory_order_acquire); }
    uint32_t GetProcessedSize() const override { return m_DecompressedCount.load(std::memory_order_acquire); }

protected:
    // Takes length new bytes from the output buffer; they begin at the
    // current decompressed count.
    virtual void WriteDecompressed(uint32_t length) = 0;
    void ReleaseDecoder();

    const uint8_t* GetOutputBuffer() const { return m_OutputBuffer; }

private:
    // Consumes the LZMA header; false when the stream failed.
    bool InitializeDecoder(const uint8_t*& data, uint32_t& length);
    void Decompress(const uint8_t* data, uint32_t length);

    bool m_DecoderReady = false;
    lzma_stream m_Decoder = LZMA_STREAM_INIT;
    std::atomic<uint32_t> m_UncompressedTotal{0};
    std::atomic<uint32_t> m_DecompressedCount{0};
    uint8_t* m_OutputBuffer = nullptr;
};
