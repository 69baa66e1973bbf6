#pragma once
// Writes the bytes beside the target and renames them over it, so a crash or
// a failed write never leaves half a file; the folders are made as needed.
// False (and no temporary file left) when the write or the rename failed.
#include <cstddef>
#include <string>

bool WriteFileAtomically(const std::string& path, const char* data, size_t size);
