#pragma once
// SHA-1 digest in the phone crypto library's call shape (init, update,
// final), served by nettle underneath.
#include <cstddef>
#include <cstdint>

constexpr int CC_SHA1_DIGEST_LENGTH = 20;

// Opaque to callers; large enough for the digest state underneath.
struct CC_SHA1_CTX
{
    alignas(8) unsigned char state[128];
};

int CC_SHA1_Init(CC_SHA1_CTX* context);
int CC_SHA1_Update(CC_SHA1_CTX* context, const void* data, uint32_t length);
// Writes CC_SHA1_DIGEST_LENGTH bytes and resets the context.
int CC_SHA1_Final(unsigned char* digest, CC_SHA1_CTX* context);
