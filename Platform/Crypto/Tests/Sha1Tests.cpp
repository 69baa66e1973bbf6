/*
 * Hashes whole messages through init, update and final and compares the hex text with known
 * digests, then checks that splitting a message over many updates changes nothing.
 */
#include "Platform/Crypto/Sha1.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

static std::string Hex(const unsigned char* digest)
{
    std::string text;
    // Two hex digits and the terminator.
    char byte[3];
    for (int i = 0; i < CC_SHA1_DIGEST_LENGTH; ++i)
    {
        // The zero padding matters: byte 0x0a must give "0a" for the text to keep its 40 digits.
        std::snprintf(byte, sizeof(byte), "%02x", digest[i]);
        text += byte;
    }
    return text;
}

static std::string Digest(const std::string& message)
{
    CC_SHA1_CTX context;
    CC_SHA1_Init(&context);
    CC_SHA1_Update(&context, message.data(), static_cast<uint32_t>(message.size()));
    unsigned char digest[CC_SHA1_DIGEST_LENGTH];
    CC_SHA1_Final(digest, &context);
    return Hex(digest);
}

TEST(Sha1, KnownVectors)
{
    struct Case { const char* message; const char* digest; };
    // The last message is 56 bytes long, so its padding and length no longer fit in one 64-byte
    // block and a second is hashed.
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Digest(c.message), c.digest) << c.message;
}

TEST(Sha1, PiecewiseUpdatesMatchOneCall)
{
    std::string message(1000, 'a');
    CC_SHA1_CTX context;
    CC_SHA1_Init(&context);
    // 1000 is 142 * 7 + 6, so the last piece has 6 bytes. As 7 does not divide 64, pieces also
    // straddle block boundaries.
    for (size_t i = 0; i < message.size(); i += 7)
        CC_SHA1_Update(&context, message.data() + i, static_cast<uint32_t>(std::min<size_t>(7, message.size() - i)));
    unsigned char digest[CC_SHA1_DIGEST_LENGTH];
    CC_SHA1_Final(digest, &context);
    EXPECT_EQ(Hex(digest), Digest(message));
}
