#pragma once
// The "__info" text files of the bundle cache. An entry's file holds
// "-1", its last-use time, a name count and the names, one a line; a cache
// folder's file holds its expiration, the version 1 and the oldest entry's
// time. Blank lines are skipped when reading.
#include <cstdint>
#include <string>
#include <vector>

extern const char* const kCacheInfoFileName; // "__info"

// Writes folder/"__info" (retried, silent, excluded from backup).
uint32_t WriteCacheInfoText(const std::string& folder, const std::string& text);

// Bytes written, 0 when the file could not be opened or written.
uint32_t WriteCacheInfoFileWithTime(const std::string& folder, const std::vector<std::string>& names, int32_t time);
uint32_t WriteCacheInfoFile(const std::string& folder, const std::vector<std::string>& names);

// The entry file's time and names (either output may be null). The names
// grow only with the lines present, never to a stored count alone.
bool ReadCacheInfoFile(const std::string& folder, int32_t* time, std::vector<std::string>* names);
bool ReadCacheInfoText(const std::string& text, int32_t* time, std::vector<std::string>* names);

bool ReadCacheFolderInfoFile(const std::string& folder, int32_t& expiration, int32_t& oldestTime);
bool ReadCacheFolderInfoText(const std::string& text, int32_t& expiration, int32_t& oldestTime);

// The cache's clock, seconds since 1970: EngineHooks' cacheTime when filled,
// else the system's.
int32_t GetCacheTime();
