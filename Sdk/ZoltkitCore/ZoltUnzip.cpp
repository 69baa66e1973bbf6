/*
 * Unpacks a zip archive, from a file or from memory, into a folder. Both entry points only open
 * the archive; one shared loop then walks its entries, checks each name and kind, and writes
 * directories and files. Memory archives go through a set of callbacks that let minizip read a
 * string as if it were a file. The first entry that is refused or fails ends the run, and what was
 * written before it stays on disk.
 */
#include "Sdk/ZoltkitCore/ZoltUnzip.h"

#include "Platform/ScriptRuntime/WriteAllBytes.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

namespace
{
constexpr unsigned long kUnixHostSystem = 3; // the "version made by" high byte of Unix archivers

bool IsSymbolicLinkEntry(const unz_file_info64& info)
{
    // The high byte of the version names the host system, and on Unix the upper 16 bits of the
    // attributes hold the file mode. Version 0x031E gives host 3, and attributes 0xA1FF0000 give
    // mode 0xA1FF, whose type bits 0xA000 mean a symbolic link.
    const unsigned long host = (info.version >> 8) & 0xff;
    const unsigned long mode = (info.external_fa >> 16) & 0xffff;
    return host == kUnixHostSystem && (mode & S_IFMT) == S_IFLNK;
}

// One chunk buffer serves every entry of an archive.
constexpr unsigned kChunkBytes = 64 * 1024;

// Writes the current entry's bytes to its file (made or emptied, mode 0666
// less the umask, as a C++ stream makes it).
bool WriteCurrentEntry(unzFile archive, const std::filesystem::path& target, char* chunk)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    int read = 0;
    bool written = true;
    while (written && (read = unzReadCurrentFile(archive, chunk, kChunkBytes)) > 0)
        written = WriteAllBytes(fd, chunk, size_t(read));
    // close stands first so that it runs even after a failed write; it can also report a write
    // error itself.
    written = ::close(fd) == 0 && written;
    // A last read of 0 means the entry's end, a negative one a decompression error.
    return written && read == 0;
}

bool ExtractCurrentEntry(unzFile archive, const std::filesystem::path& destination, char* chunk)
{
    unz_file_info64 info{};
    char name[4096];
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    const std::string entry = name;
    // Checked before any path is built, as joining an absolute name would discard the destination
    // folder.
    if (!IsSafeZipEntryName(entry) || IsSymbolicLinkEntry(info))
        return false;
    const std::filesystem::path target = destination / entry;
    std::error_code error;
    if (entry.back() == '/')
    {
        std::filesystem::create_directories(target, error);
        return !error;
    }
    // An archive may list a file without its directories, so they are made here.
    std::filesystem::create_directories(target.parent_path(), error);
    if (error || unzOpenCurrentFile(archive) != UNZ_OK)
        return false;
    const bool written = WriteCurrentEntry(archive, target, chunk);
    // minizip reports a checksum mismatch only on this close, once all the data was read, so its
    // result counts too.
    const bool closedCleanly = unzCloseCurrentFile(archive) == UNZ_OK;
    return written && closedCleanly;
}
} // namespace

bool IsSafeZipEntryName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\\') != std::string::npos ||
        (name.size() > 1 && name[1] == ':'))
        return false;
    size_t start = 0;
    // Compares whole components: "a/../b" is refused at its second one, while "a..b" passes.
    while (start <= name.size())
    {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos)
            slash = name.size();
        if (name.compare(start, slash - start, "..") == 0)
            return false;
        start = slash + 1;
    }
    return true;
}

namespace
{
// An archive held in memory, read through minizip's file functions.
struct MemoryArchive
{
    // A reference, so the string must outlive the open archive.
    const std::string& bytes;
    ZPOS64_T position = 0;
};

// The opaque pointer is the MemoryArchive itself and becomes the stream the other callbacks
// receive; the name is ignored.
voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto& archive = *static_cast<MemoryArchive*>(stream);
    const ZPOS64_T left = archive.position < archive.bytes.size() ? archive.bytes.size() - archive.position : 0;
    // Reads are cut at the end: with 10 bytes and position 8, a request for 4 gives 2.
    const uLong count = uLong(std::min<ZPOS64_T>(size, left));
    std::memcpy(buffer, archive.bytes.data() + archive.position, count);
    archive.position += count;
    return count;
}

uLong ZCALLBACK WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) { return static_cast<MemoryArchive*>(stream)->position; }

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto& archive = *static_cast<MemoryArchive*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = archive.position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = archive.bytes.size();
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    // Seeking exactly to the end is allowed; a refused seek leaves the position unchanged.
    if (base + offset > archive.bytes.size())
        return -1;
    archive.position = base + offset;
    return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) { return 0; }
int ZCALLBACK ErrorOfMemory(voidpf, voidpf) { return 0; }

ZoltUnzipResult ExtractEveryEntry(unzFile archive, const std::string& destinationFolder)
{
    if (!archive)
        return ZoltUnzipResult::kCannotOpen;
    const std::filesystem::path destination(destinationFolder);
    const std::unique_ptr<char[]> chunk(new char[kChunkBytes]);
    bool ok = true;
    int status = unzGoToFirstFile(archive);
    while (ok && status == UNZ_OK)
    {
        ok = ExtractCurrentEntry(archive, destination, chunk.get());
        status = unzGoToNextFile(archive);
    }
    // Any status other than the end of the list means the walk broke off early, so it counts as a
    // failure.
    ok = ok && status == UNZ_END_OF_LIST_OF_FILE;
    unzClose(archive);
    return ok ? ZoltUnzipResult::kDone : ZoltUnzipResult::kCannotExtract;
}
} // namespace

ZoltUnzipResult ZoltUnzipArchive(const std::string& archivePath, const std::string& destinationFolder)
{
    return ExtractEveryEntry(unzOpen64(archivePath.c_str()), destinationFolder);
}

ZoltUnzipResult ZoltUnzipBytes(const std::string& archiveBytes, const std::string& destinationFolder)
{
    MemoryArchive memory{archiveBytes};
    // The order is fixed by minizip's struct, with the opaque pointer last.
    zlib_filefunc64_def functions{&OpenMemory, &ReadMemory,  &WriteMemory,   &TellMemory,
                                  &SeekMemory, &CloseMemory, &ErrorOfMemory, &memory};
    return ExtractEveryEntry(unzOpen2_64("memory", &functions), destinationFolder);
}
