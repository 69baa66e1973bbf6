#include "Platform/Application/MD5.h"

#include <nettle/md5.h>

int ComputeMD5(const void* data, size_t length, uint8_t* digest)
{
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, length, static_cast<const uint8_t*>(data));
    md5_digest(&context, kMD5DigestLength, digest);
    return 1;
}

std::string MD5HexString(const void* data, size_t length)
{
    static const char kDigits[] = "0123456789abcdef";
    uint8_t digest[kMD5DigestLength];
    ComputeMD5(data, length, digest);
    std::string text;
    for (uint8_t byte : digest)
    {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}
