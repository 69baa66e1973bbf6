#pragma once
// Databases the game ships among its streaming assets are kept in the
// content as readable SQL scripts: "name.sql" becomes the SQLite file
// "name.sqlite" in the bundle, made by running the script on an empty
// database. The script itself is not shipped.
#include <filesystem>

// Turns every "*.sql" below `raw` into its "*.sqlite" and removes the script.
// A script SQLite rejects throws ContentError naming the file (relative to
// `raw`) and SQLite's message.
void MakeStreamingDatabases(const std::filesystem::path& raw);
