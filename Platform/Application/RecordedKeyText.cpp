/*
 * Streams the text as a string_view, so stream width and fill apply.
 */
#include "Platform/Application/RecordedKeyText.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const RecordedKeyText& text) { return out << text.view(); }
