/*
 * Turns a pair of stage texts into a cache file path and moves program binaries between that file
 * and the driver. StoreProgramBinaryGLES writes format and binary as one block;
 * ReadProgramBinaryFileGLES loads the bytes back, and LinkProgramBinaryGLES splits them again at
 * kFormatBytes. A false result from reading or linking means that the program was not linked from
 * the file.
 */
#include "Runtime/GfxDevice/GLES/ProgramBinaryFileGLES.h"

#include "Platform/Crypto/Sha1.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr size_t kFormatBytes = 4;
}

std::string ProgramBinaryFileNameGLES(const std::string& vertexText, const std::string& fragmentText)
{
    // The vertex length first, so that no two text pairs give the same input.
    CC_SHA1_CTX context;
    CC_SHA1_Init(&context);
    const uint64_t vertexLength = vertexText.size();
    // Without the length, the pairs "ab", "c" and "a", "bc" would both hash the bytes "abc"; the
    // lengths 2 and 1 keep them apart.
    CC_SHA1_Update(&context, &vertexLength, sizeof(vertexLength));
    CC_SHA1_Update(&context, vertexText.data(), static_cast<uint32_t>(vertexText.size()));
    CC_SHA1_Update(&context, fragmentText.data(), static_cast<uint32_t>(fragmentText.size()));
    unsigned char digest[CC_SHA1_DIGEST_LENGTH];
    CC_SHA1_Final(digest, &context);
    static const char kHex[] = "0123456789abcdef";
    std::string name;
    // Uses the first 16 of the 20 digest bytes, high half first: 0xA7 becomes "a7".
    for (int i = 0; i < 16; ++i)
    {
        name += kHex[digest[i] >> 4];
        name += kHex[digest[i] & 15];
    }
    return name;
}

std::string ProgramBinaryPathGLES(const std::string& vertexText, const std::string& fragmentText)
{
    return std::string(GetProgramBinaryCacheFolderGLES()) + ProgramBinaryFileNameGLES(vertexText, fragmentText);
}

bool ReadProgramBinaryFileGLES(const std::string& path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    uint8_t chunk[4096];
    size_t read;
    while ((read = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + read);
    std::fclose(file);
    return bytes.size() >= kFormatBytes;
}

bool LinkProgramBinaryGLES(uint32_t program, const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < kFormatBytes || !GetGLESExtensions().ProgramBinary)
        return false;
    GLenum format;
    std::memcpy(&format, bytes.data(), kFormatBytes);
    GetGLESExtensions().ProgramBinary(program, format, bytes.data() + kFormatBytes,
                                   static_cast<GLsizei>(bytes.size() - kFormatBytes));
    GLint linked = GL_FALSE;
    // A driver may refuse a binary, for instance one made by another driver version, so the link
    // status decides the result.
    gGL->GetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

void StoreProgramBinaryGLES(uint32_t program, const std::string& path)
{
    if (!GetGLESExtensions().GetProgramBinary)
        return;
    GLint length = 0;
    gGL->GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0)
        return;
    std::vector<uint8_t> buffer(kFormatBytes + length);
    GLenum format = 0;
    GLsizei written = 0;
    GetGLESExtensions().GetProgramBinary(program, length, &written, &format, buffer.data() + kFormatBytes);
    std::memcpy(buffer.data(), &format, kFormatBytes);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    // Saves just the bytes the driver reported: a length of 1000 with 980 written gives a 984-byte
    // file.
    std::fwrite(buffer.data(), 1, kFormatBytes + static_cast<size_t>(written), file);
    std::fclose(file);
}
