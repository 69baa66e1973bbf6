#pragma once
// Copies [position, position + size) of any cacher's file into destination,
// block by block. Bytes beyond the end of the file are left untouched.
#include <cstddef>

class CacheReaderBase;

void ReadFileCache(CacheReaderBase& cacher, void* destination, std::size_t position, std::size_t size);
