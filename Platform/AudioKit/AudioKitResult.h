#pragma once
// The kit's text for each result code: 96 texts for codes 0 to 95, and
// "Unknown error." for any other value.
namespace AudioKit
{
const char* ErrorString(int result);
}
