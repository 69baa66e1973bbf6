/*
 * Runs the tests through RunObjectTests with the start-up made for asset bundles.
 */
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"

int main(int argc, char** argv) { return RunObjectTests(argc, argv, MakeAssetBundleTestStartup()); }
