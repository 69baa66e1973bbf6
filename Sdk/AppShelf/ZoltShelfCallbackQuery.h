#pragma once
// The parameters of a shelf page's call-back URL: the query's pairs of
// name "=" value joined by "&", both percent-unescaped as ASCII; a later
// pair of a name replaces the earlier in its place. A pair without "=", or
// whose escapes are malformed or decode to a byte beyond ASCII, is ignored.
#include "Sdk/ZoltkitCore/ZoltServiceParams.h"

#include <optional>
#include <string>

// Name -> value texts, in first-appearance order.
ZoltJson ParseShelfCallbackQuery(const std::string& url);
// None for a malformed escape or a byte beyond ASCII.
std::optional<std::string> UnescapeShelfASCII(const std::string& text);
