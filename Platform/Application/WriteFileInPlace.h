#pragma once
// Writes a whole file under its own name, without a temporary file: for
// files inside a folder that becomes visible only whole, by the folder's
// rename, so no reader can see one half written. Mode 0600 (owner only),
// like the atomic writer's; a file already there is replaced, a symbolic
// link is not followed; the folders are made as needed. False, with errno
// telling the failed step's cause, when any step failed: what stood under
// the name stays when it could not be opened, nothing does when the writing
// failed.
#include <cstddef>
#include <string>

bool WriteFileInPlace(const std::string& path, const char* data, size_t size);
