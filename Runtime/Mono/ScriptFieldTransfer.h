#pragma once
// Connects script behaviours to script-field serialization: the behaviour's
// four transfers run the field commands of its class (cached in the class's
// script cache), and the serializer gets the script manager's classes and
// its object lookups. Installed when the script manager wakes.
struct CommonScriptClasses;

void InstallScriptFieldTransfer(const CommonScriptClasses& common);
void RemoveScriptFieldTransfer();
