/*
 * Passes each call on to nettle, whose state lives inside the caller's own buffer, so nothing is
 * allocated or needs freeing. The return value is 1 in each case.
 */
#include "Platform/Crypto/Sha1.h"

#include <nettle/sha1.h>

// Without this check, a larger nettle state would be written past the caller's buffer.
static_assert(sizeof(sha1_ctx) <= sizeof(CC_SHA1_CTX::state), "CC_SHA1_CTX too small for nettle's state");

static sha1_ctx* Native(CC_SHA1_CTX* context)
{
    return reinterpret_cast<sha1_ctx*>(context->state);
}

int CC_SHA1_Init(CC_SHA1_CTX* context)
{
    sha1_init(Native(context));
    return 1;
}

int CC_SHA1_Update(CC_SHA1_CTX* context, const void* data, uint32_t length)
{
    sha1_update(Native(context), length, static_cast<const uint8_t*>(data));
    return 1;
}

int CC_SHA1_Final(unsigned char* digest, CC_SHA1_CTX* context)
{
    sha1_digest(Native(context), CC_SHA1_DIGEST_LENGTH, digest);
    return 1;
}
