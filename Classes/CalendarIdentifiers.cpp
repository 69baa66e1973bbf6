/*
 * Builds the two maps between calendar numbers and identifiers in one pass, so that they stay
 * exact inverses; a number is simply an index into the array, whose order must not change.
 */
#include "Classes/CalendarIdentifiers.h"

#include <array>

namespace
{
// The platform's identifiers, in number order.
constexpr std::array<const char*, 11> kCalendarIdentifiers = {
    "gregorian", "buddhist", "chinese", "hebrew", "islamic", "islamic-civil",
    "japanese",  "roc",      "persian", "indian", "iso8601",
};
// Cuts the array after "japanese", leaving numbers 0 to 6.
constexpr int kCalendarsBefore40 = 7;
} // namespace

CalendarIdentifierTables MakeCalendarIdentifierTables(bool system40OrLater)
{
    CalendarIdentifierTables tables;
    const int count = system40OrLater ? int(kCalendarIdentifiers.size()) : kCalendarsBefore40;
    for (int number = 0; number < count; ++number)
    {
        tables.identifierOfNumber[number] = kCalendarIdentifiers[size_t(number)];
        tables.numberOfIdentifier[kCalendarIdentifiers[size_t(number)]] = number;
    }
    return tables;
}
