#include "Runtime/Core/Math/Vector3.h"
