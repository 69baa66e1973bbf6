#pragma once
// The bytes a sound is decoded from: memory (copied or in place), a window
// of a file, or the host's file callbacks. Positions are relative to the
// start of the sound's data.
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Platform/AudioKit/KitMemory.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace AudioKit
{
class SoundSource
{
public:
    virtual ~SoundSource() = default;
    // Bytes delivered; fewer at the end or while the data is not ready.
    virtual std::size_t Read(void* destination, std::size_t bytes) = 0;
    virtual bool Seek(std::uint64_t position) = 0;
    virtual std::uint64_t Tell() const = 0;
    virtual std::uint64_t Size() const = 0;
    // Reads everything from the current position on.
    std::vector<std::uint8_t> ReadAll();
};

using SourceBytes = std::vector<std::uint8_t, KitAllocator<std::uint8_t, kMemoryStreamFile>>;

class MemorySource final : public SoundSource
{
public:
    // Copies the bytes unless inPlace, when the caller keeps them alive.
    MemorySource(const void* data, std::size_t size, bool inPlace);
    std::size_t Read(void* destination, std::size_t bytes) override;
    bool Seek(std::uint64_t position) override;
    std::uint64_t Tell() const override { return m_Position; }
    std::uint64_t Size() const override { return m_Size; }

private:
    SourceBytes m_Copy;
    const std::uint8_t* m_Data;
    std::size_t m_Size;
    std::size_t m_Position = 0;
};

class FileSource final : public SoundSource
{
public:
    ~FileSource() override;
    // The window [offset, offset + length) of the file (length 0: to its
    // end); kErrFileNotFound or kErrFileEOF when it is missing or shorter.
    static int Open(const std::string& path, std::uint64_t offset, std::uint64_t length,
                    std::unique_ptr<SoundSource>& out);
    std::size_t Read(void* destination, std::size_t bytes) override;
    bool Seek(std::uint64_t position) override;
    std::uint64_t Tell() const override { return m_Position; }
    std::uint64_t Size() const override { return m_Length; }

private:
    FileSource(std::FILE* file, std::uint64_t offset, std::uint64_t length)
        : m_File(file), m_Offset(offset), m_Length(length)
    {
    }
    std::FILE* m_File;
    std::uint64_t m_Offset;
    std::uint64_t m_Length;
    std::uint64_t m_Position = 0;
};

class UserFileSource final : public SoundSource
{
public:
    ~UserFileSource() override;
    // Opens through the callbacks; their result when the open fails.
    static int Open(const char* name, bool unicode, const CreateSoundInfo& info, std::unique_ptr<SoundSource>& out);
    std::size_t Read(void* destination, std::size_t bytes) override;
    bool Seek(std::uint64_t position) override;
    std::uint64_t Tell() const override { return m_Position; }
    std::uint64_t Size() const override { return m_Size; }
    // The result of the last read.
    int GetLastResult() const { return m_LastResult; }

private:
    UserFileSource() = default;
    FileCloseCallback m_Close = nullptr;
    FileReadCallback m_Read = nullptr;
    FileSeekCallback m_Seek = nullptr;
    void* m_Handle = nullptr;
    void* m_UserData = nullptr;
    std::uint64_t m_Size = 0;
    std::uint64_t m_Position = 0;
    int m_LastResult = kOK;
};
} // namespace AudioKit
