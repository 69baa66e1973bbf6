#pragma once
// printf-style formatting into a string, cut at 10239 characters.
#include <cstdarg>
#include <string>

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormat(const char* format, va_list args);
