/*
 * Takes 32-bit words off the queue in order, so a second call continues after the first.
 */
#include "Runtime/GfxDevice/Threaded/Testing/SubmittedWords.h"

std::vector<uint32_t> ReadSubmittedWords(ThreadedStreamBuffer& queue, uint32_t wordCount)
{
    std::vector<uint32_t> words;
    for (uint32_t i = 0; i < wordCount; ++i)
        words.push_back(*queue.ReadValueType<uint32_t>());
    return words;
}
