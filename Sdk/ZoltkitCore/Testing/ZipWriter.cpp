#include "Sdk/ZoltkitCore/Testing/ZipWriter.h"

#include <minizip/zip.h>

bool WriteTestZip(const std::string& path, const std::vector<TestZipEntry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const TestZipEntry& entry : entries)
    {
        zip_fileinfo info{};
        info.external_fa = uLong(entry.unixMode) << 16;
        const uLong versionMadeBy = entry.unixMode ? (3u << 8) | 20u : 0u;
        ok = ok && zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                           Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                           nullptr, 0, versionMadeBy, 0, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, entry.bytes.data(), unsigned(entry.bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
