#pragma once
// Procedural-texture packages into substance archives: an archive object
// with "package" takes the bytes of that file, which must be a package the
// kit reads. Faults throw ContentError.
//
//   {"class": "SubstanceArchive", "id": "bricks", "package": "bricks.ptk"}
#include "Tools/BundleBuilder/ContentReader.h"

class SubstanceArchive;

void ImportPackage(SubstanceArchive& archive, const std::filesystem::path& contentFolder, const ContentObject& object);
