#pragma once
// What the settings managers call in modules above or beside them: typed
// preferences, the texture and level-of-detail services and the graphics
// device. Preferences default to the player's preferences; the other modules
// install their functions at start-up, and until then a null entry means
// "module absent" (nothing is applied, no device exists). Main thread only.
class SettingsServices
{
public:
    // The integer stored under key, or defaultValue when it is missing or
    // not an integer. Defaults to PlayerPrefs::GetInt.
    int (*getPreferenceInt)(const char* key, int defaultValue) = nullptr;

    // Texture anisotropy mode: 0 off, 2 forced on, else per texture.
    void (*setAnisoLimit)(int mode) = nullptr;
    // Top mip levels skipped; the texture module reloads textures only
    // when the limit changes.
    void (*setMasterTextureLimit)(int limit) = nullptr;

    // The level-of-detail group manager, when one exists.
    bool (*hasLODGroupManager)() = nullptr;
    void (*setLODBias)(float bias) = nullptr;
    void (*setMaximumLODLevel)(int level) = nullptr;

    // The render manager's life, tied to the graphics settings' class.
    void (*createRenderManager)() = nullptr;
    void (*destroyRenderManager)() = nullptr;

    bool (*isGfxDeviceCreated)() = nullptr;
    bool (*deviceSupportsLinearColorSpace)() = nullptr;

    // Defaults to the object model's answer; tests replace it.
    bool (*isWorldPlaying)();

    SettingsServices();
};

SettingsServices& GetSettingsServices();

// The calls the managers make, with the absent-module answers.
int GetPreferenceInt(const char* key, int defaultValue);
bool IsGfxDeviceCreatedForSettings();
bool DeviceSupportsLinearColorSpace();
