#pragma once
// A stored body copied into memory blocks; entries point into the blocks.
#include "Runtime/WebStream/FileStream.h"
#include "Runtime/WebStream/MemoryBlockTable.h"

#include <atomic>

class UncompressedFileStream : public FileStream
{
public:
    bool AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override { FinishMemoryStream(); }
    void Cleanup() override {}
    void Process(const uint8_t* data, uint32_t length) override;
    int GetStreamType() const override { return kStoredToMemory; }
    uint32_t GetTotalSize() const override { return m_ExpectedSize; }
    uint32_t GetProcessedSize() const override { return m_ProcessedCount.load(std::memory_order_acquire); }

    // Set by the creator: complete file size minus header size.
    void SetExpectedSize(uint32_t size) { m_ExpectedSize = size; }

protected:
    bool ReadStoredDirectory(bool keepError) override;

private:
    uint32_t m_ExpectedSize = 0;
    std::atomic<uint32_t> m_ProcessedCount{0};
    // Bytes actually held in the blocks (the processed count may run past).
    std::atomic<uint32_t> m_StoredCount{0};
    MemoryBlockTable m_Blocks;
};
