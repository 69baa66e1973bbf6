#pragma once
// Triangle strips of 16-bit indices. Window k of a strip is (s[k], s[k+1],
// s[k+2]); a window with two equal indices yields no triangle but still
// counts for the parity, and odd windows swap their first two indices so
// every triangle keeps the winding of the first.
#include <cstddef>
#include <cstdint>
#include <vector>

int CountTrianglesInStrip(const uint16_t* strip, uint32_t count);
// The output holds 3 x CountTrianglesInStrip indices.
void Destripify(const uint16_t* strip, uint32_t count, uint16_t* out);
// Appends the triangles after what the list already holds.
void DestripifyToInts(const uint16_t* strip, uint32_t count, std::vector<uint32_t>& out);
// One strip through every triangle of the list (count / 3 triangles), with
// the input's winding. False, leaving `out` empty, for an empty list or when
// an edge is shared by three or more triangles.
bool Stripify(const int* indices, int count, std::vector<int>& out);
