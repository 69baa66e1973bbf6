#pragma once
// An SDK error record: a numeric code and a fixed English description.
// Records are plain values; callers compare codes only.
#include <cstdint>
#include <string>

struct ZoltkitError
{
    int32_t code = 0;
    std::string description;

    static ZoltkitError initWithErrorCode(int32_t code, std::string description) { return {code, std::move(description)}; }
};
