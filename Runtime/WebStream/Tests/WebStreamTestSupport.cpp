/*
 * Provides what the stream tests run against: a disk cache over a scratch folder whose budget and
 * failures are plain fields, repeatable sample data, and helpers that feed containers and copy
 * results back out. A stream's worker calls the cache while the test thread steers it, so the byte
 * counts are atomic and the blocking flag sits under a mutex. The remaining fields have no lock:
 * set them before a stream starts and read them after its worker has ended.
 */
#include "Runtime/WebStream/Tests/WebStreamTestSupport.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/WebStream/MemoryBlockTable.h"
#include "Runtime/WebStream/SHA1ToHexString.h"
#include "Runtime/WebStream/WebStreamHeader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;


TestStreamCache::TestStreamCache(const std::string& rootFolder) : root(rootFolder)
{
    // Makes the root too if needed. CreateCacheTempFolder creates a single level only and relies
    // on "Temp" being there.
    fs::create_directories(fs::path(root) / "Temp");
}

TestStreamCache::~TestStreamCache() = default;

bool TestStreamCache::FreeSpace(uint64_t bytes)
{
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Condition.wait(lock, [this] { return !m_Blocked; });
    }
    if (!freeSpaceSucceeds)
        return false;
    if (maximum.load() < bytes)
        return false;
    // Eviction is only bookkeeping; no file is deleted. With a maximum of 100 and 30 bytes wanted,
    // an occupied count of 90 drops to 70 and one of 50 stays. The test above keeps the
    // subtraction from wrapping.
    occupied = std::min<uint64_t>(occupied.load(), maximum.load() - bytes);
    return true;
}

void TestStreamCache::BlockFreeSpace()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Blocked = true;
}

void TestStreamCache::Unblock()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Blocked = false;
    }
    m_Condition.notify_all();
}

std::string TestStreamCache::GetEntryNameForURL(const std::string& url, int version)
{
    // Without a slash, npos + 1 wraps to 0 and the whole string is kept. "a/level?x=1" with
    // version 2 is hashed as "level@2", so the host and path do not tell entries apart.
    std::string name = url.substr(url.find_last_of('/') + 1);
    name = name.substr(0, name.find('?'));
    if (version != 0)
        name += Format("@%d", version);
    std::string hex;
    SHA1ToHexString(hex, name.data(), name.size());
    return hex;
}

std::string TestStreamCache::GetFolder(const std::string& name, bool create)
{
    const fs::path folder = name.empty() ? fs::path(root) / "Shared" : fs::path(root) / "Shared" / name;
    if (create)
    {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error)
            return "";
    }
    return folder.string();
}

std::string TestStreamCache::CreateCacheTempFolder()
{
    const fs::path folder = fs::path(root) / "Temp" / Format("%032x", ++m_TempCount);
    std::error_code error;
    // An existing folder also yields false here, so a name is never reused.
    if (!fs::create_directory(folder, error))
        return "";
    tempFolders.push_back(folder.string());
    return folder.string();
}

uint32_t TestStreamCache::WriteCacheInfoFile(const std::string& folder, const std::vector<std::string>& fileNames)
{
    if (infoFileFails)
        return 0;
    std::string text = "-1\n0\n" + std::to_string(fileNames.size()) + "\n";
    for (const std::string& name : fileNames)
        text += name + "\n";
    std::ofstream out(fs::path(folder) / "__info", std::ios::binary);
    out << text;
    return out ? static_cast<uint32_t>(text.size()) : 0;
}

void TestStreamCache::AddEntry(const std::string& folder, uint64_t size)
{
    addedEntries.emplace_back(folder, size);
    occupied += size;
}

Bytes RandomBytes(size_t size, uint32_t seed)
{
    std::mt19937 random(seed);
    Bytes bytes(size);
    // About six bytes in seven come from the letters a to d, which keeps the data compressible.
    // The same seed gives the same bytes on every platform.
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random() % 7 == 0 ? random() : 'a' + random() % 4);
    return bytes;
}

std::vector<BundleWriter::File> SampleFiles()
{
    return {{"CAB-first", RandomBytes(150000, 1)}, {"CAB-second.resS", RandomBytes(300, 2)}, {"CAB-third", RandomBytes(250000, 3)}};
}

Bytes ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes ContainerBody(const Bytes& container)
{
    WebStreamHeader header;
    if (ParseWebStreamHeader(header, container.data(), container.data() + container.size()) != kWebStreamHeaderComplete)
        std::abort();
    return Bytes(container.begin() + header.headerSize, container.end());
}

void ProcessInPieces(FileStream& stream, const Bytes& data, size_t pieceSize)
{
    // 250 bytes in pieces of 100 go out as 100, 100 and 50. The piece size must not be 0, or the
    // loop would not advance.
    for (size_t at = 0; at < data.size(); at += pieceSize)
        stream.Process(data.data() + at, static_cast<uint32_t>(std::min(pieceSize, data.size() - at)));
}

uint32_t CRCOfFiles(const std::vector<BundleWriter::File>& files)
{
    uint32_t crc = CRC32Init();
    // One running CRC over the contents in list order; names and directory are left out.
    for (const auto& file : files)
        crc = CRC32Update(crc, file.data.data(), file.data.size());
    return CRC32Finish(crc);
}

Bytes EntryBytes(const FileStreamEntry& entry)
{
    Bytes bytes;
    // Offsets count from the start of the stored data, so an entry may span blocks. This needs a
    // memory stream that is still alive: disk-cache entries carry no blocks.
    for (uint32_t at = entry.start; at < entry.end; ++at)
        bytes.push_back(entry.blocks[at / MemoryBlockTable::kBlockSize][at % MemoryBlockTable::kBlockSize]);
    return bytes;
}
