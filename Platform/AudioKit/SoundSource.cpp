/*
 * Supplies sound bytes from memory, a window of a file or the host's callbacks through one
 * interface. Each source tracks its own position from the start of the sound's data; reads advance
 * it by the bytes delivered, and a refused seek leaves it alone. The static Open functions hand
 * out a source only once it is usable, and the source then owns its file or handle until it is
 * destroyed.
 */
#include "Platform/AudioKit/SoundSource.h"

#include <algorithm>
#include <cstring>

namespace AudioKit
{
// Stops at the first short read, so a source whose data is not ready yet returns just what it had.
std::vector<std::uint8_t> SoundSource::ReadAll()
{
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[16384];
    for (;;)
    {
        const std::size_t got = Read(block, sizeof(block));
        bytes.insert(bytes.end(), block, block + got);
        if (got < sizeof(block))
            return bytes;
    }
}

MemorySource::MemorySource(const void* data, std::size_t size, bool inPlace) : m_Size(size)
{
    auto* bytes = static_cast<const std::uint8_t*>(data);
    if (inPlace)
        m_Data = bytes;
    else
    {
        m_Copy.assign(bytes, bytes + size);
        m_Data = m_Copy.data();
    }
}

std::size_t MemorySource::Read(void* destination, std::size_t bytes)
{
    // Seek never lets the position pass the size, so the subtraction cannot wrap.
    const std::size_t count = std::min(bytes, m_Size - m_Position);
    if (count != 0)
        std::memcpy(destination, m_Data + m_Position, count);
    m_Position += count;
    return count;
}

bool MemorySource::Seek(std::uint64_t position)
{
    // The position just past the last byte is allowed; reads there deliver 0.
    if (position > m_Size)
        return false;
    m_Position = std::size_t(position);
    return true;
}

int FileSource::Open(const std::string& path, std::uint64_t offset, std::uint64_t length,
                     std::unique_ptr<SoundSource>& out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return kErrFileNotFound;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    const std::uint64_t fileSize = size < 0 ? 0 : std::uint64_t(size);
    // Compared by subtraction, because offset + length could wrap. In a 100-byte file, offset 80
    // with length 30 fails, as only 20 bytes remain.
    if (offset > fileSize || length > fileSize - offset)
    {
        std::fclose(file);
        return kErrFileEOF;
    }
    out.reset(new FileSource(file, offset, length == 0 ? fileSize - offset : length));
    return kOK;
}

FileSource::~FileSource() { std::fclose(m_File); }

std::size_t FileSource::Read(void* destination, std::size_t bytes)
{
    const std::uint64_t count = std::min<std::uint64_t>(bytes, m_Length - m_Position);
    // Seek merely records the position, so the file itself is moved here before each read.
    if (count == 0 || std::fseek(m_File, long(m_Offset + m_Position), SEEK_SET) != 0)
        return 0;
    const std::size_t got = std::fread(destination, 1, std::size_t(count), m_File);
    m_Position += got;
    return got;
}

bool FileSource::Seek(std::uint64_t position)
{
    if (position > m_Length)
        return false;
    m_Position = position;
    return true;
}

int UserFileSource::Open(const char* name, bool unicode, const CreateSoundInfo& info,
                         std::unique_ptr<SoundSource>& out)
{
    if (info.userOpen == nullptr || info.userRead == nullptr)
        return kErrInvalidParam;
    // The callback writes its handle straight into this object, which is freed again if the open
    // fails.
    std::unique_ptr<UserFileSource> source(new UserFileSource);
    unsigned size = 0;
    const int result = info.userOpen(name, unicode ? 1 : 0, &size, &source->m_Handle, &source->m_UserData);
    if (result != kOK)
        return result;
    // Set only after a successful open, so the destructor does not close a handle that was never
    // opened. Close and seek callbacks may be null.
    source->m_Close = info.userClose;
    source->m_Read = info.userRead;
    source->m_Seek = info.userSeek;
    source->m_Size = size;
    out = std::move(source);
    return kOK;
}

UserFileSource::~UserFileSource()
{
    if (m_Close != nullptr)
        m_Close(m_Handle, m_UserData);
}

std::size_t UserFileSource::Read(void* destination, std::size_t bytes)
{
    unsigned got = 0;
    m_LastResult = m_Read(m_Handle, destination, unsigned(std::min<std::size_t>(bytes, 0xFFFFFFFFu)), &got, m_UserData);
    // Bytes that arrive together with an end-of-file result are kept; any other failure discards
    // them. The result stays readable, and OpenSndfileDecoder uses it to recognise data that is
    // not ready.
    if (m_LastResult != kOK && m_LastResult != kErrFileEOF)
        got = 0;
    // A callback may claim more than was asked for; the count is cut to the request.
    got = unsigned(std::min<std::size_t>(got, bytes));
    m_Position += got;
    return got;
}

bool UserFileSource::Seek(std::uint64_t position)
{
    // The callback takes a 32-bit position, so larger ones are refused instead of being cut short.
    if (m_Seek == nullptr || position > 0xFFFFFFFFu)
        return false;
    if (m_Seek(m_Handle, unsigned(position), m_UserData) != kOK)
        return false;
    m_Position = position;
    return true;
}
} // namespace AudioKit
