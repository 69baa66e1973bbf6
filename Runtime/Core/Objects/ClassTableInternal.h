#pragma once
// Glue between the registry and the class table (not for other modules).

void RecordPlaceholderClassCallbacks(int classID);
void RegisterPlaceholderClass(int classID);
void CheckRealClassesAgainstTable();
bool ClassRegistryIsSealed();
void ClassRegistryStaticInitialize();
void ClassRegistryStaticDestroy();
