#pragma once
// The manager's log by debug level: errors always (level 0 and above),
// information from level 1, the full log from level 2. The context object's
// instance ID goes with each line.
#include <string_view>

class Object;

void NetworkError(const Object* context, std::string_view message);
void NetworkInfo(const Object* context, std::string_view message);
void NetworkLog(const Object* context, std::string_view message);
// Whether NetworkLog writes anything: hot paths skip building its text.
bool NetworkLogEnabled();
