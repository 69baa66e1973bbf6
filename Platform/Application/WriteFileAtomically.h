#pragma once
// The one writer of whole files that must never be seen half written: the
// bytes go to a temporary file of a unique name beside the target (mode
// 0600, owner only), go to the disk as the durability asks, and the
// temporary file is renamed over the target; the folders are made as
// needed. Whatever the durability, a reader never sees one half written.
// False, with the temporary file removed, the target as it was and errno
// telling the failed step's cause, when any step failed.
#include <cstddef>
#include <string>

enum class WriteDurability
{
    kFlushed, // on the disk before the rename
    kCache,   // files that can be fetched again: whole or absent, not flushed
    // Written out before the rename but not waited for: with a journal that
    // orders data before the names (ext4's default) a crash leaves the old or
    // the new file whole, and any later flush of the file system (the next
    // journal commit, another file's fsync) makes it durable.
    kOrdered,
};

bool WriteFileAtomically(const std::string& path, const char* data, size_t size,
                         WriteDurability durability = WriteDurability::kFlushed);
