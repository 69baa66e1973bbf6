// UTF-8 to UTF-16 of 1 MiB of mixed text: the engine's converter against
// glibc's iconv doing the same conversion.
#include "Runtime/Base/UnicodeConversion.h"

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <string>
#include <vector>

namespace
{
// Mostly ASCII with accented letters, CJK and emoji, as game text tends to be.
const std::string& MixedText()
{
    static const std::string text = [] {
        const std::string piece = "Score: 1200 points, caf\xC3\xA9 na\xC3\xAFve \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E "
                                  "\xF0\x9F\x98\x80 level up!\n";
        std::string all;
        while (all.size() + piece.size() <= (1u << 20))
            all += piece;
        return all;
    }();
    return text;
}

void BM_ConvertUTF8toUTF16(benchmark::State& state)
{
    const std::string& text = MixedText();
    std::vector<char16_t> units(text.size());
    for (auto _ : state)
    {
        std::size_t count = 0;
        ConvertUTF8toUTF16(text.data(), text.size(), units.data(), count);
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_ConvertUTF8toUTF16);

void BM_IconvUTF8toUTF16(benchmark::State& state)
{
    const std::string& text = MixedText();
    std::vector<char16_t> units(text.size());
    iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
    for (auto _ : state)
    {
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* out = reinterpret_cast<char*>(units.data());
        std::size_t outLeft = units.size() * sizeof(char16_t);
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        iconv(converter, &in, &inLeft, &out, &outLeft);
        benchmark::DoNotOptimize(outLeft);
        benchmark::ClobberMemory();
    }
    iconv_close(converter);
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_IconvUTF8toUTF16);
} // namespace
