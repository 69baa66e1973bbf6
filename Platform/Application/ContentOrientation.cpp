#include "Platform/Application/ContentOrientation.h"

namespace
{
int gOrientation = 1;
}

int RuvovCurrentOrientation() { return gOrientation; }
void SetRuvovCurrentOrientation(int orientation) { gOrientation = orientation; }
