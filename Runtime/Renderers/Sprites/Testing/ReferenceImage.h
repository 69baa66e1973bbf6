#pragma once
// Test support: a rendered frame compared with a reviewed reference PNG.
// Pixels match when every channel differs by at most `channelTolerance`;
// the frame matches when at most `differingShare` of its pixels do not.
// A missing or failing reference writes "<name>.actual.png" and
// "<name>.difference.png" into the output folder and fails with their
// paths; nothing ever writes into the reference folder.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct ReferenceImageTolerance
{
    int channelTolerance = 2;
    double differingShare = 0.005;
};

// RGBA rows bottom first, as the device reads them back.
::testing::AssertionResult MatchesReferenceImage(const std::string& referenceFolder, const std::string& outputFolder,
                                                 const std::string& name, const std::vector<uint8_t>& rgba, int width,
                                                 int height, ReferenceImageTolerance tolerance = {});
