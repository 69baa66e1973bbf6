#pragma once
// A file on disk over a C stream, with sequential and positioned access.
// Relative paths resolve against the base directory (the data folder).
// Failures are logged and answered with false or 0.
#include <cstdio>
#include <string>

enum FileOpenMode
{
    kFileModeRead = 0,      // "rb"
    kFileModeWrite = 1,     // "wb": create or truncate
    kFileModeReadWrite = 2, // "r+b": an existing file
    kFileModeAppend = 3,    // "ab"
};

enum FileOpenFlags
{
    kFileFlagSilent = 1, // no message when the file cannot be opened
    kFileFlagRetry = 2,  // try 4 more times, 0.2 s apart
};

// Empty: paths are taken as they are.
void SetBaseDirectory(const std::string& path);
std::string GetBaseDirectory();

// The path itself when it begins with "/", else joined to the base directory.
std::string PathToAbsolutePath(const std::string& path);
// Opens the absolute path; null for a folder, a bad mode or any failure.
FILE* OpenFile(const std::string& path, int mode);

class File
{
public:
    File() = default;
    // Closes a stream the owner left open.
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const std::string& path, int mode, int flags = 0);
    // Always true; a failed close is logged.
    bool Close();

    // Bytes read; a short count at the end of the file is no error.
    int Read(void* buffer, int length);
    int Read(int position, void* buffer, int length);
    bool Write(const void* data, int length);
    bool Write(int position, const void* data, int length);

    // -1 after a failed positioned access: the next one seeks.
    int GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }
    bool IsOpen() const { return m_Stream != nullptr; }

private:
    bool SeekTo(int position);
    void PrepareFor(bool writing);

    int m_Position = 0;
    std::string m_Path;
    FILE* m_Stream = nullptr;
    // C streams need a seek between a write and a following read (and back).
    bool m_LastWasWrite = false;
    bool m_LastWasRead = false;
};
