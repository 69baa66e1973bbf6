#pragma once
// Scratch files for the file-layer tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// A fresh folder below the test temp dir, removed with the fixture.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        m_Path = std::filesystem::path(testing::TempDir()) / (std::string("files_") + test->test_suite_name() + "_" + test->name());
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_Path); }

    std::string Path(const std::string& name) const { return (m_Path / name).string(); }

    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        std::string path = Path(name);
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }

private:
    std::filesystem::path m_Path;
};

inline std::vector<unsigned char> PatternBytes(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 31 + i / 251) & 0xFF);
    return bytes;
}
