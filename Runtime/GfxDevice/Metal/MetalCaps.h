#pragma once
// What the Metal device can do, written over the capability record's
// defaults: what is not set here keeps the value the record already holds.
#include <string>

struct GraphicsCaps;

// The vendor text the record gets: the device's maker is not reported.
constexpr const char* kMetalVendorString = "Device maker";

void InitMetalCaps(GraphicsCaps& caps, const std::string& deviceName);
