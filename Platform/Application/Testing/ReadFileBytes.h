#pragma once
// The whole of a file as bytes, for tests that check what code wrote; empty
// when the file cannot be read.
#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
