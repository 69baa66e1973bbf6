#pragma once
// What the entry points share: the manager (with the one line an entry
// called before set-up logs) and the text results of the border (arguments
// are read with ScriptRuntime::EntryPointText).
#include <string>

class ZOLTServiceManager;

// The manager; null, after logging "<entry> called before zoltSetup", when
// there is none yet.
ZOLTServiceManager* BridgeManager(const char* entry);
// A malloc'd copy for the caller to free.
char* CopyBridgeText(const std::string& text);
