#include "Runtime/Files/FileCacherRead.h"

#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <algorithm>

FileCacherRead::FileCacherRead(const std::string& path, int cacheSize, int cacheBlockCount)
    : m_CacheSize(cacheSize), m_CacheBlockCount(cacheBlockCount), m_Path(PathToAbsolutePath(path))
{
    m_FileSize = ::GetFileLength(m_Path);
    if (!m_File.Open(m_Path, kFileModeRead, kFileFlagSilent))
        ErrorString(Format("Could not open file %s for read", m_Path.c_str()));
}

FileCacherRead::~FileCacherRead()
{
    for (auto& entry : m_Cache)
        FreeInternal(entry.second.data, kMemFile);
    m_Cache.clear();
    m_File.Close();
}

void FileCacherRead::DirectRead(void* destination, std::size_t position, std::size_t size)
{
    if (std::size_t(m_FileSize) - position < size)
        ErrorString("m_FileSize - position < size");
    m_File.Read(int(position), destination, int(size));
}

// Never negative: a block at or past the end of the file is empty.
int FileCacherRead::ValidBytesInBlock(int block) const
{
    std::int64_t left = std::int64_t(m_FileSize) - std::int64_t(block) * m_CacheSize;
    return int(std::clamp<std::int64_t>(left, 0, m_CacheSize));
}

int FileCacherRead::LockCacheBlock(int block, unsigned char** start, unsigned char** end)
{
    auto found = m_Cache.find(block);
    if (found == m_Cache.end())
    {
        if (int(m_Cache.size()) >= m_CacheBlockCount)
            FreeLeastRecentlyUsedBlock();
        CacheBlock fresh;
        fresh.data = static_cast<unsigned char*>(MallocInternal(m_CacheSize, 16, kMemFile, kAllocateOptionNone, "", __LINE__));
        if (!fresh.data)
        {
            // Out of memory (already reported): the block reads as empty.
            *start = *end = m_EmptyBlock;
            return 0;
        }
        fresh.block = block;
        found = m_Cache.emplace(block, fresh).first;
        if (int count = ValidBytesInBlock(block); count >= 1)
            m_File.Read(block * m_CacheSize, fresh.data, count);
    }

    CacheBlock& entry = found->second;
    entry.lastUsed = ++m_UseCounter;
    entry.lockCount++;
    *start = entry.data;
    *end = entry.data + ValidBytesInBlock(block);
    return entry.lockCount;
}

void FileCacherRead::UnlockCacheBlock(int block)
{
    auto found = m_Cache.find(block);
    if (found == m_Cache.end() || found->second.lockCount == 0)
        return;
    if (--found->second.lockCount == 0 && int(m_Cache.size()) > m_CacheBlockCount)
        FreeLeastRecentlyUsedBlock();
}

bool FileCacherRead::FreeLeastRecentlyUsedBlock()
{
    auto oldest = m_Cache.end();
    for (auto it = m_Cache.begin(); it != m_Cache.end(); ++it)
    {
        if (it->second.lockCount == 0 && (oldest == m_Cache.end() || it->second.lastUsed < oldest->second.lastUsed))
            oldest = it;
    }
    if (oldest == m_Cache.end())
        return false;
    FreeInternal(oldest->second.data, kMemFile);
    m_Cache.erase(oldest);
    return true;
}
