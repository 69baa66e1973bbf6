#pragma once
// The player's side of bundle loading: a bundle's files are opened by the
// persistent manager straight from its stream's memory blocks, scripts are
// looked up in the script manager, class hashes in the build settings, and
// unloading goes through the level loader. Installed by the engine start-up,
// removed at player clean-up; every call answers "nothing" while no
// persistent manager exists.

void InstallPlayerAssetBundleServices();
void UninstallPlayerAssetBundleServices();
