#pragma once
// Test support: a small bundle with a camera and a script that loads the
// content's "Effects/Sparkle" prefab from the resources at start and places
// it ahead of the camera, turned to spray upwards. The script logs
// "sparkle: prefab loaded" (or "missing"), "sparkle: placed" (or "not
// placed") and, on the frame before frame `reportFrame`, whether the effect
// is playing with particles.
#include <string>

// Builds the bundle into bundleFolder from a content folder made in
// workFolder; registers the script's image with the engine image (once).
void BuildSparkleEffectBundle(const std::string& workFolder, const std::string& bundleFolder, int reportFrame);
