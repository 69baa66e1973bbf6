/*
 * Reads a whole package file into memory, has the texture kit parse it as a check, and hands the
 * raw bytes to the archive. Either fault is reported against the object's "package" field, before
 * the archive is touched.
 */
#include "Tools/BundleBuilder/PackageImport.h"

#include "Platform/ProceduralTextureKit/Graph.h"
#include "Runtime/Substance/SubstanceArchive.h"
#include "Tools/BundleBuilder/ContentError.h"

#include <fstream>
#include <iterator>
#include <vector>

void ImportPackage(SubstanceArchive& archive, const std::filesystem::path& contentFolder, const ContentObject& object)
{
    const std::string name = object.packageFile.generic_string();
    std::ifstream in(contentFolder / object.packageFile, std::ios::binary);
    if (!in)
        FailContent(object.file, object.label, "package", "cannot read the package file \"" + name + "\"");
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The parsed graph serves only as proof that the bytes are a package and is dropped on return.
    ProceduralTextureKit::Graph graph;
    if (ProceduralTextureKit::ReadGraph(bytes.data(), bytes.size(), ProceduralTextureKit::GraphForm::kPackage, graph) !=
        ProceduralTextureKit::kOK)
        FailContent(object.file, object.label, "package", "\"" + name + "\" is not a procedural-texture package");
    archive.SetPackageData(bytes.data(), bytes.size());
}
