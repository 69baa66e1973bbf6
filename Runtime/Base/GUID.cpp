/*
 * Fills identifiers through libuuid and spells them as text, one character per four bits.
 */
#include "Runtime/Base/GUID.h"

#include <cstring>
#include <uuid/uuid.h>

void GenerateGUID(GUID& guid)
{
    uuid_t bytes;
    uuid_generate(bytes);
    static_assert(sizeof(bytes) == sizeof(guid.data));
    // The bytes are copied unswapped, so word values, and the text, follow host byte order.
    std::memcpy(guid.data, bytes, sizeof(bytes));
}

std::string GUIDToString(const GUID& guid)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int word = 0; word < 4; ++word)
        for (int digit = 0; digit < 8; ++digit)
            text[word * 8 + digit] = kDigits[(guid.data[word] >> (4 * digit)) & 0xF];
    return text;
}
