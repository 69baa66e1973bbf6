#pragma once
// Test helper: the lines of a log file that start with one of the prefixes,
// in file order (none when the file cannot be read).
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> LogLinesStartingWith(const std::string& path,
                                                     std::initializer_list<std::string_view> prefixes)
{
    std::vector<std::string> lines;
    std::ifstream log(path);
    for (std::string line; std::getline(log, line);)
        for (std::string_view prefix : prefixes)
            if (std::string_view(line).substr(0, prefix.size()) == prefix)
            {
                lines.push_back(line);
                break;
            }
    return lines;
}
