#pragma once
// Fills an engine object from JSON through the engine's own transfers: the
// type tree and the stored bytes come from the visitors, the JSON values are
// set by field name (FieldValues.h), and the binary reader reads the result
// back into the object.
#include "Tools/BundleBuilder/FieldValues.h"

class Object;

void FillObject(Object& object, const nlohmann::json& fields, const FieldContext& context);
