#pragma once
// Writes every byte to an open descriptor, retrying interrupted writes.
// False on failure with errno set (EIO when the descriptor takes nothing).
#include <cstddef>

bool WriteAllBytes(int fd, const char* data, std::size_t size);
