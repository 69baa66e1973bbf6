#pragma once
// Index lists merged for one batched draw. In strip mode every appended list
// after the first is joined by two degenerate indices (the last index so far,
// then the list's first), and a list of odd length repeats its last index so
// that the next one starts on an even position and keeps its winding.
#include <cstdint>

// Indices an append of `indexCount` source indices adds to a list holding `count`.
uint32_t GetBatchIndicesNeeded(uint32_t count, uint32_t indexCount, bool strip);

// Appends at destination[count]; `count` grows by what was written, which is answered.
uint32_t AppendBatchIndices(uint16_t* destination, uint32_t& count, const uint16_t* source, uint32_t indexCount,
                            bool strip);

// The same with every copied index (joining ones too) increased by `shift`:
// vertices already written minus the source's first vertex.
uint32_t AppendBatchIndicesWithOffset(uint16_t* destination, uint32_t& count, const uint16_t* source,
                                      uint32_t indexCount, int32_t shift, bool strip);
