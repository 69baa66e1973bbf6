// Replays inputs through the core's fuzz bodies: everything saved under
// Fuzz/crashes, and hand-made inputs at the readers' edges.
#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Sdk/ZoltkitCore/Fuzz/ZoltkitCoreFuzzBodies.h"

#include <gtest/gtest.h>

namespace
{
void FeedAll(const std::string& bytes)
{
    SCOPED_TRACE(bytes.substr(0, 80));
    FuzzServerConfiguration(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    FuzzZoltLogFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(ZoltkitCoreFuzzReplay, SavedInputsRunCleanly)
{
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [](const uint8_t* data, std::size_t size) {
        FeedAll(std::string(reinterpret_cast<const char*>(data), size));
    });
}

TEST(ZoltkitCoreFuzzReplay, HandMadeInputsRunCleanly)
{
    for (const std::string& input :
         {std::string(), std::string("{"), std::string("[]"), std::string("null"), std::string(3000, '{'),
          std::string(R"({"zoltLogLevel": 1e400, "a": {"b": [true, null, "\u0000"]}})"),
          std::string("a;b;c;d\n;;;\n\xff\xfe;x;y;z\n;\n\n;;;;;\n"), std::string("\"\xc3\x28\"")})
        FeedAll(input);
}
} // namespace
