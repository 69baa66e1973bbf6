#pragma once
// Test support: database files written and read with the SQLite library
// itself, beside the layer under test.
#include <string>
#include <vector>

// Replaces the file at path with a database built from the SQL script.
void WriteDatabase(const std::string& path, const std::string& sql);
// Each row of query on the file as "a|b" (NULL for null), read-only.
std::vector<std::string> FileRows(const std::string& path, const char* query);
