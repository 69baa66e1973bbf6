#pragma once
// What the graphics set-up asks about the device it runs on. This host has
// no phone model, so both facts are settable (configuration, tests); the
// generation defaults to 0 (not recognised) and the system version to "".

int RuvovGetDeviceGeneration();
void RuvovSetDeviceGeneration(int generation);

const char* RuvovDeviceSystemVersion();
void RuvovSetDeviceSystemVersion(const char* version);

// Numeric-aware comparison: runs of digits compare by value ("8.10" > "8.2"),
// other characters one by one. Negative, 0 or positive.
int CompareVersionStrings(const char* a, const char* b);
// The system version is not lower than minimum and lower than maximum.
bool IsSystemVersionInRange(const char* minimum, const char* maximum);
