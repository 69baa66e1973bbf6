#pragma once
// The natives of the bundle script classes and of WWW's bundle member.

void RegisterAssetBundleBindings();
// Adds them to the internal-call registration, with their self-test.
void InstallAssetBundleBindings();
