#include "Runtime/Physics2D/ColliderRecords2D.h"

#include "Runtime/Base/Assert.h"

void ColliderRecords2D::Add(const ContactPairKey& key)
{
    if (keysKept && count < kKeptKeys)
        keys[count] = key;
    else
        keysKept = false;
    ++count;
}

void ColliderRecords2D::Remove(const ContactPairKey& key)
{
    RUVOV_ASSERT(count > 0);
    if (keysKept)
    {
        int at = 0;
        while (at < count && keys[at] != key)
            ++at;
        RUVOV_ASSERT(at < count);
        keys[at] = keys[count - 1];
    }
    --count;
}
