#pragma once
// The script-behaviour functions the life-cycle code calls (adding,
// destroying, cloning and looking up components), answered by
// MonoBehaviour, MonoScript and the script side's attribute helper.
// Installed when the script manager wakes.
void InstallScriptBehaviourSupport();
void RemoveScriptBehaviourSupport();
