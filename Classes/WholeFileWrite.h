#pragma once
// Writes files so that a final name never shows a partial file: the bytes go
// to NAME.part in the same folder, which is renamed to NAME once written and
// closed. A failed step removes the partial file.
#include <cstddef>
#include <cstdint>
#include <string>

// The name path's bytes are written under before they take path.
std::string PartialFilePath(const std::string& path);

// Each answers false with the system's reason (strerror) when opening,
// writing, closing or renaming failed.
bool WritePartialFile(const std::string& path, const uint8_t* bytes, size_t size, std::string& reason);
bool CommitPartialFile(const std::string& path, std::string& reason);
void DiscardPartialFile(const std::string& path);
// Both steps at once.
bool WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t size, std::string& reason);
