#include "Classes/Ruvov/Testing/InstallWWWConnection.h"

#include "Classes/Ruvov/WWWConnection.h"

void InstallWWWConnection()
{
    StartWWWConnection();
    SetWWWConnectionFunctions(MakeWWWConnectionFunctions());
}
