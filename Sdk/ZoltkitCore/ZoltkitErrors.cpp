/*
 * Builds the SDK's error records, each by a function that makes a fresh value per call, so no
 * record depends on static initialisation order. Codes form a tree: the core base is 0x1000000,
 * the runtime config group starts 0x100 above it and the app shelf group 0x120 above it. Members
 * add a small hexadecimal offset to their group's base through FromBase. Since callers compare
 * codes, an offset already in use must keep its meaning, while a description can change freely.
 */
#include "Sdk/ZoltkitCore/ZoltkitErrors.h"

namespace ZoltkitErrors
{
namespace
{
// A group member: its base's code plus the offset, so moving a base moves its group.
ZoltkitError FromBase(const ZoltkitError& base, int32_t offset, const char* description)
{
    // Takes the code alone from the base; the base's description is dropped. For example 0x1000100
    // + 0x6 gives 0x1000106.
    return ZoltkitError::initWithErrorCode(base.code + offset, description);
}
} // namespace

// Code 0 equals the default of ZoltkitError::code, so a default-constructed record also compares
// as no error.
ZoltkitError ZOLT_NO_ERROR() { return ZoltkitError::initWithErrorCode(0, "zoltkit core, no error"); }
// The root of the tree: changing this number shifts every code below except ZOLT_NO_ERROR.
ZoltkitError ZOLT_CORE_BASE_ERROR() { return ZoltkitError::initWithErrorCode(0x1000000, "zoltkit core, base error"); }

// Code 0x1000100. The app shelf group begins at 0x1000120, so offsets here must stay below 0x20 or
// the two groups overlap.
ZoltkitError ZOLT_RUNTIME_CONFIG_BASE_ERROR()
{
    return FromBase(ZOLT_CORE_BASE_ERROR(), 0x100, "zoltkit runtime config, base error");
}
// Offset 0 gives the same code as the group's base, 0x1000100; a comparison of codes cannot tell
// the two apart, only the description differs.
ZoltkitError ZOLT_UKNOWN_ERROR()
{
    return FromBase(ZOLT_RUNTIME_CONFIG_BASE_ERROR(), 0x0, "unknown exception caught");
}
ZoltkitError ZOLT_RUNTIME_CONFIG_NOT_INITIALIZED_ERROR()
{
    return FromBase(ZOLT_RUNTIME_CONFIG_BASE_ERROR(), 0x1, "RuntimeConfig class wasn't initialize");
}
// This and the next two split one refusal, a run() call during an update, by the state it met:
// 0x1000102, 0x1000103 and 0x1000104.
ZoltkitError ZOLT_RUNTIME_CONFIG_DETECTING_ERROR()
{
    return FromBase(ZOLT_RUNTIME_CONFIG_BASE_ERROR(), 0x2, "RuntimeConfig call to run() not allowed whilst in 'detecting' state");
}
ZoltkitError ZOLT_RUNTIME_CONFIG_DOWNLOADING_ERROR()
{
    return FromBase(ZOLT_RUNTIME_CONFIG_BASE_ERROR(), 0x3, "RuntimeConfig call to run() not allowed whilst in 'downloading' state");
}
ZoltkitError ZOLT_RUNTIME_CONFIG_INSTALLING_ERROR()
{
    return FromBase(ZOLT_RUNTIME_CONFIG_BASE_ERROR(), 0x4, "RuntimeConfig call to run() not allowed whilst in 'installing' state");
}
ZoltkitError ZOLT_RUNTIME_CONFIG_FAILED_TO_READ_LOCAL_VERSION_ERROR()
{
    return FromBase(ZOLT_RUNTIME_CONFIG_BASE_ERROR(), 0x5, "RuntimeConfig failed to read the current installed gld version");
}
ZoltkitError ZOLT_RUNTIME_CONFIG_FAILED_TO_DOWNLOAD_GLD_CONFIG_FILE_ERROR()
{
    return FromBase(ZOLT_RUNTIME_CONFIG_BASE_ERROR(), 0x6, "RuntimeConfig failed to download the configuration file gld.json");
}
ZoltkitError ZOLT_RUNTIME_CONFIG_FAILED_TO_PARSE_GLD_CONFIG_FILE_ERROR()
{
    return FromBase(ZOLT_RUNTIME_CONFIG_BASE_ERROR(), 0x7, "RuntimeConfig failed to parse the configuration file gld.json");
}
// Separate from the parse error before it: 0x1000107 stands for a file that did not parse,
// 0x1000108 for one that lacks a key.
ZoltkitError ZOLT_RUNTIME_CONFIG_GLD_CONFIG_FILE_MISSING_KEY_ERROR()
{
    return FromBase(ZOLT_RUNTIME_CONFIG_BASE_ERROR(), 0x8, "RuntimeConfig the configuration file gld.json is missing key");
}
ZoltkitError ZOLT_RUNTIME_CONFIG_FAILED_TO_DOWNLOAD_BUNDLE_ERROR()
{
    return FromBase(ZOLT_RUNTIME_CONFIG_BASE_ERROR(), 0x9, "RuntimeConfig failed to download bundle zip file");
}
// The highest offset of this group, code 0x100010a; a new member can take 0xb, which leaves the
// existing codes unchanged.
ZoltkitError ZOLT_RUNTIME_CONFIG_FAILED_TO_UNZIP_BUNDLE_ERROR()
{
    return FromBase(ZOLT_RUNTIME_CONFIG_BASE_ERROR(), 0xa, "RuntimeConfig failed to unzip bundle zip file");
}

// Built on the core base and not on the runtime config base, so moving the runtime config group
// leaves this one at 0x1000120.
ZoltkitError ZOLT_APPSHELF_BASE_ERROR()
{
    return FromBase(ZOLT_CORE_BASE_ERROR(), 0x120, "zoltkit appshelf, base error");
}
// Shares code 0x1000120 with the app shelf base, yet differs from ZOLT_UKNOWN_ERROR although both
// descriptions read the same.
ZoltkitError ZOLT_APPSHELF_UKNOWN_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0x0, "unknown exception caught");
}
ZoltkitError ZOLT_APPSHELF_PROCESSING_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0x1, "AppShelf still processing previous request");
}
ZoltkitError ZOLT_APPSHELF_FAILED_TO_GET_CONFIGURATION_URLS_FROM_SERVER_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0x2, "AppShelf failed to get configuration urls from the server");
}
ZoltkitError ZOLT_APPSHELF_FAILED_TO_GET_CONFIG_FOR_CONFIGURATION_URLS_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0x3, "AppShelf failed to get configuration for given configuration urls from the server");
}
ZoltkitError ZOLT_APPSHELF_FAILED_PARSE_CONFIGURATION_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0x4, "AppShelf failed parse json configuration for given hashkeys from the server");
}
// The local content.json has its own parse code, 0x1000125; the configuration from the server uses
// 0x1000124.
ZoltkitError ZOLT_APPSHELF_FAILED_PARSE_LOCAL_CONFIGURATION_FILE_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0x5, "AppShelf failed parse local json configuration file (content.json)");
}
ZoltkitError ZOLT_APPSHELF_MANDATORY_CONFIGURATION_MISSING_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0x6, "AppShelf failed, mandatory paramters in missing fron configuration for given hashkeys");
}
ZoltkitError ZOLT_APPSHELF_FAILED_TO_DOWNLOAD_SKIN_URL_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0x7, "AppShelf failed to download the layout files for given hashkeys");
}
ZoltkitError ZOLT_APPSHELF_FAILED_TO_UNZIP_LAYOUT_FILE_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0x8, "AppShelf failed to unzip layout file");
}
ZoltkitError ZOLT_APPSHELF_CONFIGURATION_NUM_OF_APPS_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0x9, "AppShelf failed, less application resources available then the value of numOfApps");
}
ZoltkitError ZOLT_APPSHELF_FAILED_TO_DOWNLOAD_THUMBNAIL()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0xa, "AppShelf failed to download thumbnail file");
}
// Kept apart from the download failure at 0xa: this code, 0x100012b, is for a thumbnail whose
// checksum failed.
ZoltkitError ZOLT_APPSHELF_THUMBNAIL_CRC_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0xb, "AppShelf crc check for thumbnail was failed");
}
ZoltkitError ZOLT_APPSHELF_FAILED_TO_SAVE_CONFIG_FILE_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0xc, "AppShelf failed to save configuration file");
}
ZoltkitError ZOLT_APPSHELF_LOCATION_IS_NOT_READ_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0xd, "AppShelf can't be display for the requested location, since it is not ready yet");
}
ZoltkitError ZOLT_APPSHELF_FAILED_TO_READ_LOCAL_CONFIG_FILE_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0xe, "AppShelf failed to read current content.json file");
}
ZoltkitError ZOLT_APPSHELF_FAILED_TO_DOWNLOAD_ADDITIONAL_RESOURCES_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0xf, "AppShelf failed to download additional resources");
}
// Offsets are hexadecimal, so 0x10 directly follows 0xf; the code is 0x1000130, the highest in the
// group.
ZoltkitError ZOLT_APPSHELF_SERVICE_IS_DISABLE_ERROR()
{
    return FromBase(ZOLT_APPSHELF_BASE_ERROR(), 0x10, "AppShelf service is disabled");
}
} // namespace ZoltkitErrors
