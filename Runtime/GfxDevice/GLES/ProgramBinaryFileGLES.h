#pragma once
// One program-binary cache file per linked program variant: the 4-byte
// binary format, then the driver's binary. Files are named by a digest of
// both stage texts, so a binary is only ever loaded for the texts it was
// made from.
#include <cstdint>
#include <string>
#include <vector>

// 32 hexadecimal characters.
std::string ProgramBinaryFileNameGLES(const std::string& vertexText, const std::string& fragmentText);
// The file's path in the cache folder.
std::string ProgramBinaryPathGLES(const std::string& vertexText, const std::string& fragmentText);
// The whole file; false when it does not open or is shorter than the format.
bool ReadProgramBinaryFileGLES(const std::string& path, std::vector<uint8_t>& bytes);
// Loads the file's binary into the program; true when it then is linked.
bool LinkProgramBinaryGLES(uint32_t program, const std::vector<uint8_t>& bytes);
// Writes the linked program's binary; a file that does not open is skipped.
void StoreProgramBinaryGLES(uint32_t program, const std::string& path);
