#pragma once
// Connects script behaviours to script-field serialization: the behaviour's
// four transfers run the field commands of its class (cached in the class's
// script cache), and the serializer gets the script manager's classes and
// its object lookups. Installed when the script manager wakes, into the
// services it keeps; removed when that manager goes.
struct CommonScriptClasses;
struct ScriptSerializationServices;

void InstallScriptFieldTransfer(const CommonScriptClasses& common, ScriptSerializationServices& services);
// Empties the hooks if they still point at these services.
void RemoveScriptFieldTransfer(const ScriptSerializationServices& services);
