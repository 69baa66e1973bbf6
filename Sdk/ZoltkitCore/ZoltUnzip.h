#pragma once
// Zip extraction over minizip: every entry of the archive into the folder,
// existing files overwritten, folders made as needed. An entry whose name
// is absolute, holds a ".." part or is a symbolic link is refused, so an
// archive never writes outside the folder.
#include <string>

enum class ZoltUnzipResult
{
    kDone,
    kCannotOpen,
    kCannotExtract,
};

ZoltUnzipResult ZoltUnzipArchive(const std::string& archivePath, const std::string& destinationFolder);
// The same for an archive held in memory (a download), with no file of it.
ZoltUnzipResult ZoltUnzipBytes(const std::string& archiveBytes, const std::string& destinationFolder);
// Whether an entry name stays inside the destination folder.
bool IsSafeZipEntryName(const std::string& name);
