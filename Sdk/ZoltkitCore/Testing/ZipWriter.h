#pragma once
// Test support: writes a zip archive with minizip, each entry a name, its
// bytes and, optionally, a Unix mode (a symbolic link, for one).
#include <cstdint>
#include <string>
#include <vector>

struct TestZipEntry
{
    std::string name;
    std::string bytes;
    uint32_t unixMode = 0; // 0: a plain entry
};

bool WriteTestZip(const std::string& path, const std::vector<TestZipEntry>& entries);
