// Replays inputs through the core's fuzz bodies: everything saved under
// Fuzz/crashes, and hand-made inputs at the readers' edges.
#include "Sdk/ZoltkitCore/Fuzz/ZoltkitCoreFuzzBodies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// Gives the same bytes to both readers, whichever of them an input was saved for. The length goes
// along with the pointer, so zero bytes inside an input are passed on too.
void FeedAll(const std::string& bytes)
{
    // Only the start is shown on a failure, as an input may run to thousands of bytes.
    SCOPED_TRACE(bytes.substr(0, 80));
    FuzzServerConfiguration(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    FuzzZoltLogFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Nothing is checked about the results: an input passes when both bodies return.
TEST(ZoltkitCoreFuzzReplay, SavedInputsRunCleanly)
{
    const std::filesystem::path folder = FUZZ_CRASHES_DIR;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& item : std::filesystem::directory_iterator(folder))
    {
        // Skips folders and hidden files, which are not inputs.
        if (!item.is_regular_file() || item.path().filename().string()[0] == '.')
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        FeedAll(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
}

TEST(ZoltkitCoreFuzzReplay, HandMadeInputsRunCleanly)
{
    // Among them are 3000 open braces for deep nesting, a number too large for a double, bytes
    // that are not valid UTF-8, and log lines with too few or too many fields.
    for (const std::string& input :
         {std::string(), std::string("{"), std::string("[]"), std::string("null"), std::string(3000, '{'),
          std::string(R"({"zoltLogLevel": 1e400, "a": {"b": [true, null, "\u0000"]}})"),
          std::string("a;b;c;d\n;;;\n\xff\xfe;x;y;z\n;\n\n;;;;;\n"), std::string("\"\xc3\x28\"")})
        FeedAll(input);
}
} // namespace
