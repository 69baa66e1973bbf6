#pragma once
// Fuzz bodies of the SDK core's outside input: the configuration server's
// answer and the log file read back for an upload. A failed check traps.
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherHelper.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherImpl.h"
#include "Sdk/ZoltkitCore/ZOLTLogger.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline void ZoltCoreFuzzCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The bytes as the server's answer: either refused with a reason or an
// object whose every value the helpers can read and the cache can write.
inline void FuzzServerConfiguration(const uint8_t* data, size_t size)
{
    const std::string answer(reinterpret_cast<const char*>(data), size);
    std::string reason;
    std::shared_ptr<const ZoltJson> configuration = ParseServerConfiguration(answer, reason);
    ZoltCoreFuzzCheck(configuration ? configuration->is_object() : !reason.empty());
    if (!configuration)
        return;
    for (const auto& [key, value] : configuration->items())
        (void)ZoltConfigurationBool(value);
    const std::string cached = configuration->dump();
    ZoltCoreFuzzCheck(ZoltJson::parse(cached) == *configuration);
}

// The bytes as "zolt.log": the entries read have four fields free of the
// separators, and the upload document holds exactly them.
inline void FuzzZoltLogFile(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<ZoltLogEntry> entries = ParseZoltLogFile(text);
    for (const ZoltLogEntry& entry : entries)
        for (const std::string* field : {&entry.time, &entry.message, &entry.priority, &entry.component})
            ZoltCoreFuzzCheck(field->find(';') == std::string::npos && field->find('\n') == std::string::npos);
    const ZoltJson document = ZoltJson::parse(MakeZoltLogDocument(entries, "guid", "None"));
    ZoltCoreFuzzCheck(document["log"].size() == entries.size());
}
