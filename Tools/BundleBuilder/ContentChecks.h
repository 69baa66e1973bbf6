#pragma once
// Checks of content that the engine would load but a player could never see
// or reach: a renderer that names no material draws nothing, a text with no
// font shows nothing, a sprite renderer whose sprite is something else shows
// nothing, and a resource the game makes by path at run time must be in the
// bundle. Faults throw ContentError naming the file and the object; a path
// that game code loads and the bundle lacks is a warning.
#include "Tools/BundleBuilder/ContentReader.h"

#include <filesystem>
#include <string>
#include <vector>

struct BundleChecks
{
    // Renderers must name a material, texts a font (when they name one),
    // sprite renderers a sprite (when they name one).
    bool drawableRenderers = false;
    // A list of resource paths the bundle must hold ("Prefabs/popups/Cover"),
    // one a line, "#" comments; none when empty.
    std::filesystem::path requiredResources;
    // Game code whose literal resource paths are looked up; none when empty.
    std::filesystem::path gameSources;
};

// Throws for the first renderer, text or sprite renderer that cannot draw.
void CheckDrawableRenderers(const ContentSet& set);
// Throws for the first path of the list that no resource of the set has.
void CheckRequiredResources(const ContentSet& set, const std::filesystem::path& list);

// A string literal of game code that reads as a resource path: its first
// folder is a top folder of the resources, it does not end in a separator
// ("/", "_", "-"), and no text is added before or after it.
struct LiteralResourcePath
{
    std::string where; // "Classroom/Teacher.cpp:184", below the sources folder
    std::string path;
};
std::vector<LiteralResourcePath> FindLiteralResourcePaths(const std::filesystem::path& sources,
                                                          const ContentSet& set);
// One warning line for each literal path that no resource of the set has.
std::vector<std::string> MissingResourceWarnings(const std::filesystem::path& sources, const ContentSet& set);
