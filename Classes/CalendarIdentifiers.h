#pragma once
// The tables between the script side's calendar numbers and the platform's
// calendar identifiers, made when the shell's services start and kept while
// they run. Numbers 0 to 6 always; 7 to 10 (the Republic of China, Persian,
// Indian and ISO 8601 calendars) only on system 4.0 or later. Nothing in the
// program reads them yet; they are what scripts' calendar numbers mean.
#include <map>
#include <string>

struct CalendarIdentifierTables
{
    std::map<int, std::string> identifierOfNumber;
    std::map<std::string, int> numberOfIdentifier;
};

CalendarIdentifierTables MakeCalendarIdentifierTables(bool system40OrLater);
// The shell services' tables (see ShellServices.h), for the device's system.
const CalendarIdentifierTables& GetCalendarIdentifierTables();
