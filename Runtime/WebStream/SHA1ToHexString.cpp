/*
 * Hashes a byte range with the platform's SHA-1 and writes the digest into the caller's string as
 * text.
 */
#include "Runtime/WebStream/SHA1ToHexString.h"

#include "Platform/Crypto/Sha1.h"

#include <cstdint>
#include <cstdio>

void SHA1ToHexString(std::string& out, const void* data, size_t length)
{
    CC_SHA1_CTX context;
    CC_SHA1_Init(&context);
    // The digest API takes 32-bit lengths; larger inputs go in slices.
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    while (length > 0)
    {
        const uint32_t slice = length > 0x40000000u ? 0x40000000u : static_cast<uint32_t>(length);
        CC_SHA1_Update(&context, bytes, slice);
        bytes += slice;
        length -= slice;
    }
    unsigned char digest[CC_SHA1_DIGEST_LENGTH];
    CC_SHA1_Final(digest, &context);

    // The digest is finished before the string is touched, so earlier contents of out are
    // replaced, never appended to.
    out.clear();
    // Two digits and the terminating zero that snprintf writes.
    char hex[3];
    for (unsigned char byte : digest)
    {
        std::snprintf(hex, sizeof(hex), "%02x", byte);
        out += hex;
    }
}
