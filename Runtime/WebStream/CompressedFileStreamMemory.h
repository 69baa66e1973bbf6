#pragma once
// LZMA body decoded into memory blocks; entries point into the blocks.
#include "Runtime/WebStream/CompressedFileStream.h"
#include "Runtime/WebStream/MemoryBlockTable.h"

class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    bool AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    int GetStreamType() const override { return kCompressedToMemory; }

protected:
    void WriteDecompressed(uint32_t length) override;
    bool ReadStoredDirectory(bool keepError) override;

private:
    MemoryBlockTable m_Blocks;
};
