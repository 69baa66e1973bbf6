#pragma once
// Whole-file operations and the folder tree. Paths are made absolute
// against the base directory (File.h) unless said otherwise.
#include <set>
#include <string>

// Size in bytes; 0 when the file cannot be opened.
int GetFileLength(const std::string& path);
// True when the file holds position + length bytes and they were read.
bool ReadFromFile(const std::string& path, void* buffer, int position, int length);
bool ReadFromFile(const std::string& path, void* buffer, int length);
// The whole file; emptied and false on a short read.
bool ReadStringFromFile(std::string& text, const std::string& path);
bool WriteBytesToFile(const void* data, int length, const std::string& path);

bool IsFileCreated(const std::string& path);
bool IsDirectoryCreated(const std::string& path);
// Parent folders are not created (see CreateDirectoryRecursive).
bool CreateDirectory(const std::string& path);
// Inserts AppendPathName(path, entry) for every entry not ignored; the path
// itself is used as given.
bool GetFolderContentsAtPath(const std::string& path, std::set<std::string>& contents);
// Dot names, "cvs" in any case, names ending with "~" or ".tmp" (any case).
bool IsIgnoredFileName(const char* name, int length);
// Deletes a file or a folder with everything below it; links are removed,
// not followed. Stops at the first entry it cannot remove.
bool DeleteFileOrDirectory(const std::string& path);
// A rename; both paths used unchanged.
bool MoveFileOrDirectory(const std::string& from, const std::string& to);
// A file someone holds an exclusive advisory lock on, or that cannot be
// opened; for a folder, any entry below it.
bool IsFileOrDirectoryInUse(const std::string& path);

// 0 on success, else the failing call's result. The path is used unchanged.
int DeleteFileOrDirectoryRecursive(const std::string& path);
