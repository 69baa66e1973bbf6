#pragma once
// The native SDK's log lines: one line per event, beginning with the class
// name, written to the engine's log. Values whose names hold "key", "token",
// "secret" or "signature" (any case) are masked wherever a line shows a
// name with its value.
#include <string>
#include <string_view>

void ZoltLog(const std::string& line);
void ZoltLogf(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool IsSecretName(std::string_view name);
// The value as a log line may show it under that name.
std::string LoggableValue(std::string_view name, std::string_view value);
