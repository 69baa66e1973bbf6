#pragma once
// The natives of local notifications and Game Center. One call registers
// the internal calls, adds the module's classes to the engine image, and
// installs the Game Center result delivery (one queued answer at the end of
// each player-loop frame) and the blank-picture maker; run it before the
// script runtime starts.
#include <string>
#include <vector>

void RegisterServicesBindings();
std::vector<std::string> CheckServicesBindings();
