#pragma once
// The web-view plug-in's plain entry points (UTF-8 texts, margins in
// pixels), called by scripts as internal calls of the same names.
#include <string>
#include <vector>

extern "C" {
void ruvovWebViewIosPlugin_SetCallback(const char* gameObject, const char* method);
void ruvovWebViewIosPlugin_Show(const char* url, int left, int top, int right, int bottom);
void ruvovWebViewIosPlugin_ShowFromString(const char* html, int left, int top, int right, int bottom);
void ruvovWebViewIosPlugin_Hide();
}

// Adds the entries to the script runtime's internal calls (before it starts).
void InstallWebViewPluginEntryPoints();
// Each entry resolved by name with its signature; one message per failure.
std::vector<std::string> CheckWebViewPluginEntryPoints();
