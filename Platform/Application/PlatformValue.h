#pragma once
// A property-list value, as the notification centre keeps user information:
// dictionaries with text keys (in insertion order), arrays, binary data,
// text, dates (seconds after 2001-01-01 00:00:00 UTC), integers, floats,
// doubles and booleans.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PlatformValue
{
    enum class Kind
    {
        Dictionary,
        Array,
        Data,
        String,
        Date,
        Integer,
        Float,
        Double,
        Boolean,
    };

    Kind kind = Kind::Dictionary;
    std::vector<std::pair<std::string, PlatformValue>> entries;  // Dictionary
    std::vector<PlatformValue> items;                            // Array
    std::vector<uint8_t> data;                                   // Data
    std::string text;                                            // String
    double number = 0;                                           // Date, Float, Double
    int64_t integer = 0;                                         // Integer
    bool boolean = false;                                        // Boolean

    bool operator==(const PlatformValue&) const = default;
    // The value under key of a dictionary; null when absent.
    const PlatformValue* Find(const std::string& key) const;
};
