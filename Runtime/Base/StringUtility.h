#pragma once
// String comparison and conversion. Case folding touches only A to Z.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

bool BeginsWith(std::string_view text, std::string_view prefix);
// Byte-wise comparison (a missing byte counts as 0); the difference of the
// first differing bytes as signed 8-bit values, else 0.
int StrICmp(std::string_view a, std::string_view b);
int StrCmp(std::string_view a, std::string_view b);

// Leading blanks, optional sign, decimal digits; 0 when there is no number.
long StringToInt(std::string_view text);
std::string IntToString(int value);

// A copy with a to z turned into A to Z; every other byte kept.
std::string ToUpperAscii(std::string_view text);
// A copy with A to Z turned into a to z; every other byte kept.
std::string ToLowerAscii(std::string_view text);

// Optional sign, digits, optionally "." and digits; no exponent. length (when
// given) receives the characters consumed.
float SimpleStringToFloat(const char* text, int* length = nullptr);

std::string ConcatStrings(const char* a, const char* b);
std::string ConcatStrings(const std::string& a, const char* b);

// The non-empty pieces between separators, in order.
std::vector<std::string> Split(std::string_view text, char separator);

// Two characters per byte, high nibble first. Returns false (the nibble then
// reads as 0) for a character that is not hexadecimal or missing.
// The value of a hexadecimal digit of either case, -1 for any other character.
int HexDigitValue(char c);
bool HexStringToBytes(std::string_view hex, size_t byteCount, void* bytes);
// 2 x count lower-case hexadecimal characters, high nibble first.
std::string BytesToHexString(const void* bytes, size_t count);
