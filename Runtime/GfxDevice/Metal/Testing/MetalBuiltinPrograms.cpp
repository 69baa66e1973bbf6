/*
 * Reads a shader file whole and walks its Metal sub-program headers, sorting each quoted program
 * by whether it begins with metal_vs.
 */
#include "Runtime/GfxDevice/Metal/Testing/MetalBuiltinPrograms.h"

#include <filesystem>
#include <fstream>
#include <sstream>

MetalBuiltinPrograms ReadMetalBuiltinPrograms(const std::string& path)
{
    // A file that cannot be opened leaves the text empty, so the result carries just the file
    // name.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    MetalBuiltinPrograms programs{std::filesystem::path(path).filename().string(), {}, {}};
    const std::string head = "SubProgram \"metal \"";
    for (size_t at = source.find(head); at != std::string::npos; at = source.find(head, at + 1))
    {
        const size_t open = source.find("\"metal_", at + head.size());
        const size_t close = open == std::string::npos ? open : source.find('"', open + 1);
        // A header with no complete quoted program after it ends the scan.
        if (close == std::string::npos)
            break;
        const std::string program = source.substr(open + 1, close - open - 1);
        (program.compare(0, 8, "metal_vs") == 0 ? programs.vertex : programs.fragment).push_back(program);
    }
    return programs;
}
