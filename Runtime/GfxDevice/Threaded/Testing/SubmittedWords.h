#pragma once
// Test support: reads commands back as plain words for byte-exact checks.
#include "Runtime/Jobs/ThreadedStreamBuffer.h"

#include <cstdint>
#include <vector>

// The submitted bytes of a queue as 32-bit words, read from its start (the
// queue must hold only whole words).
std::vector<uint32_t> ReadSubmittedWords(ThreadedStreamBuffer& queue, uint32_t wordCount);
