#pragma once
// Typed members of the SDK's JSON settings and payloads: a missing or
// mistyped member, or a value that is no object, answers none.
#include "Sdk/ZoltkitCore/ZoltServiceParams.h"

#include <optional>
#include <string>

// The member when it is a text.
std::optional<std::string> ZoltJsonText(const ZoltJson& object, const char* key);

// The member when it is a number (a fraction cut toward zero), or a text read
// as an integer the way the platform's integer value of a text reads it
// (leading blanks, a sign, the digits; 0 without any).
std::optional<long> ZoltJsonInteger(const ZoltJson& object, const char* key);
