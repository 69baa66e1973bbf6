#pragma once
// The one writer of whole files that must never be seen half written: the
// bytes go to a temporary file of a unique name beside the target (mode
// 0600, owner only), are flushed to the disk, and the temporary file is
// renamed over the target; the folders are made as needed. A cache file
// skips the flush: it is still never seen half written. False, with the
// temporary file removed, the target as it was and errno telling the
// failed step's cause, when any step failed.
#include <cstddef>
#include <string>
#include <vector>

enum class WriteDurability
{
    kFlushed, // on the disk before the rename
    kCache,   // files that can be fetched again: whole or absent, not flushed
};

bool WriteFileAtomically(const std::string& path, const char* data, size_t size,
                         WriteDurability durability = WriteDurability::kFlushed);
// Puts a file written earlier on the disk (for cache writes that must be
// durable by some later point); false when it cannot be opened or flushed.
bool FlushFileToDisk(const std::string& path);
// Puts several such files on the disk together: the writing out of all of
// them starts before the first is waited for, so the file system commits
// them at once rather than once a file. Answers the paths that could not be
// opened or flushed.
std::vector<std::string> FlushFilesToDisk(const std::vector<std::string>& paths);
