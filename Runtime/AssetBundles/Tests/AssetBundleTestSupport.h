#pragma once
// Engine start-up for the bundle tests: the classes they make for real.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"

ObjectTestStartup MakeAssetBundleTestStartup();
