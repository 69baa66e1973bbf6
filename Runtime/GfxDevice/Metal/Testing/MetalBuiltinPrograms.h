#pragma once
// The Metal programs of a built-in shader file, read from its text: the
// quoted text of every "metal " sub-program, vertex and fragment programs
// each in file order (the i-th of each belong to one pass).
#include <string>
#include <vector>

struct MetalBuiltinPrograms
{
    std::string file;
    std::vector<std::string> vertex;
    std::vector<std::string> fragment;
};

MetalBuiltinPrograms ReadMetalBuiltinPrograms(const std::string& path);
