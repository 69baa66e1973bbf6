#pragma once
// Decompression target of a downloading container: consumes the body piece
// by piece, keeps the directory of the files inside it, and records the
// first error. Written by the stream's worker thread, read by the main thread.
#include "Runtime/Base/Mutex.h"

#include <cstdint>
#include <string>
#include <vector>

// One file of the container's directory; [start, end) within the
// decompressed data. blocks is null for disk-cache streams.
struct FileStreamEntry
{
    std::string name;
    uint32_t end = 0;
    uint8_t** blocks = nullptr;
    uint32_t start = 0;
};

enum FileStreamType
{
    kCompressedToMemory = 0,
    kCompressedToDiskCache = 1,
    kStoredToMemory = 2,
    kStoredToDiskCache = 3,
};

class FileStream
{
public:
    FileStream() = default;
    virtual ~FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Records one directory entry; false refuses the whole directory.
    virtual bool AddFile(const std::string& name, uint32_t start, uint32_t end) = 0;
    // All data processed: check and commit.
    virtual void Finish() = 0;
    // Processing stopped early or the stream is discarded.
    virtual void Cleanup() = 0;
    // The next piece of the container body.
    virtual void Process(const uint8_t* data, uint32_t length) = 0;
    virtual int GetStreamType() const = 0;
    // Decompressed bytes expected, and produced so far.
    virtual uint32_t GetTotalSize() const = 0;
    virtual uint32_t GetProcessedSize() const = 0;

    // Parses the directory in [buffer, buffer + length) and adds its entries.
    // A failure sets the directory error and returns false.
    bool ReadDirectory(const uint8_t* buffer, uint32_t length);
    // The per-frame form: re-reads the directory from the data kept so far;
    // an incomplete directory is no error while data is still arriving.
    bool ReadDirectoryDuringDownload();

    std::vector<FileStreamEntry> GetEntries() const;
    std::string GetError() const;
    bool HasError() const;
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    void SetExpectedCRC(uint32_t crc) { m_ExpectedCRC = crc; }

protected:
    // Keeps the first error; later ones are dropped.
    void SetError(const std::string& error);
    // Re-reads the directory from wherever the stream keeps it; streams that
    // keep every entry from the first read answer true.
    virtual bool ReadStoredDirectory(bool keepError) { (void)keepError; return true; }
    bool ReadDirectory(const uint8_t* buffer, uint32_t length, bool keepError);
    // Finish of the memory streams: directory once more, then the CRC.
    void FinishMemoryStream();
    void CheckCRC();

    // Entries in directory order, guarded by m_Mutex.
    std::vector<FileStreamEntry> m_Entries;
    mutable Mutex m_Mutex;

private:
    std::string m_Error;
    uint32_t m_ExpectedCRC = 0;
};
