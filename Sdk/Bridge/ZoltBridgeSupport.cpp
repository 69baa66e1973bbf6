/*
 * Gives the entry points their shared manager look-up and hands text results across the C border.
 */
#include "Sdk/Bridge/ZoltBridgeSupport.h"

#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"

#include <cstdlib>
#include <cstring>

ZOLTServiceManager* BridgeManager(const char* entry)
{
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    if (!manager)
        ZoltLogf("%s called before zoltSetup", entry);
    return manager;
}

char* CopyBridgeText(const std::string& text)
{
    // One byte more than the size, so the terminating zero is copied too.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
