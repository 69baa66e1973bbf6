// The error table: codes grown from their bases, plain records.
#include "Sdk/ZoltkitCore/ZoltkitErrors.h"

#include <gtest/gtest.h>

namespace
{
// Codes are a base plus a small offset, so moving a base moves all the codes grown from it. The
// table pins the final numbers, some in decimal and some in hexadecimal.
TEST(ZoltkitErrors, CodesComeFromTheThreeBases)
{
    using namespace ZoltkitErrors;
    struct Case
    {
        ZoltkitError error;
        int32_t code;
        const char* description;
    };
    // 16777216 is 0x1000000. The runtime config base lies 256 above it, at 0x1000100, and the
    // appshelf base another 32 above that, at 0x1000120. The unzip error is the runtime base plus
    // 10, 0x100010a; a runtime offset of 32 or more would run into the appshelf codes.
    const Case cases[] = {
        {ZOLT_NO_ERROR(), 0, "zoltkit core, no error"},
        {ZOLT_CORE_BASE_ERROR(), 16777216, "zoltkit core, base error"},
        {ZOLT_RUNTIME_CONFIG_BASE_ERROR(), 16777472, "zoltkit runtime config, base error"},
        {ZOLT_UKNOWN_ERROR(), 0x1000100, "unknown exception caught"},
        {ZOLT_RUNTIME_CONFIG_NOT_INITIALIZED_ERROR(), 0x1000101, "RuntimeConfig class wasn't initialize"},
        {ZOLT_RUNTIME_CONFIG_DOWNLOADING_ERROR(), 0x1000103,
         "RuntimeConfig call to run() not allowed whilst in 'downloading' state"},
        {ZOLT_RUNTIME_CONFIG_FAILED_TO_UNZIP_BUNDLE_ERROR(), 0x100010a, "RuntimeConfig failed to unzip bundle zip file"},
        {ZOLT_APPSHELF_BASE_ERROR(), 16777504, "zoltkit appshelf, base error"},
        {ZOLT_APPSHELF_UKNOWN_ERROR(), 0x1000120, "unknown exception caught"},
        {ZOLT_APPSHELF_PROCESSING_ERROR(), 0x1000121, "AppShelf still processing previous request"},
        {ZOLT_APPSHELF_FAILED_PARSE_LOCAL_CONFIGURATION_FILE_ERROR(), 0x1000125,
         "AppShelf failed parse local json configuration file (content.json)"},
        {ZOLT_APPSHELF_LOCATION_IS_NOT_READ_ERROR(), 0x100012d,
         "AppShelf can't be display for the requested location, since it is not ready yet"},
        {ZOLT_APPSHELF_SERVICE_IS_DISABLE_ERROR(), 0x1000130, "AppShelf service is disabled"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.error.code, c.code) << c.description;
        EXPECT_EQ(c.error.description, c.description);
    }
    // Two records share one code, so a code alone does not tell which error it was; the
    // description does.
    EXPECT_EQ(ZOLT_UKNOWN_ERROR().code, ZOLT_RUNTIME_CONFIG_BASE_ERROR().code);
    EXPECT_NE(ZOLT_UKNOWN_ERROR().description, ZOLT_RUNTIME_CONFIG_BASE_ERROR().description);
}
} // namespace
