#pragma once
// The one mask for secrets in log lines: the values of "token=" and
// "fbtoken=" query members, the social-network token in an authentication
// path, JSON members whose name holds "token" (any case), and every
// occurrence of the given known secrets, each replaced by kTokenMask.
#include <initializer_list>
#include <string>
#include <string_view>

inline constexpr std::string_view kTokenMask = "********";

std::string MaskTokens(std::string text, std::initializer_list<std::string_view> knownSecrets = {});
