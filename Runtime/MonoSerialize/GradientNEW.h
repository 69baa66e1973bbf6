#pragma once
// Script fields of the script class Gradient hold the engine's gradient.
#include "Runtime/Core/Math/Gradient.h"
