#include "Classes/PlayerMain.h"

int main(int argc, char** argv) { return RunPlayer(argc, argv); }
