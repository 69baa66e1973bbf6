#pragma once
// Compares a square RGBA frame (bottom row first) with a reviewed reference
// PNG, "<referenceDir>/<name>.png". A missing or different reference fails
// the test and writes the actual frame and a difference image into
// actualDir; a person looks at them and commits a new reference by hand.
#include <cstdint>
#include <string>
#include <vector>

void ExpectFrameMatchesReference(const std::vector<std::uint8_t>& actual, int side, const std::string& referenceDir,
                                 const std::string& actualDir, const std::string& name);
