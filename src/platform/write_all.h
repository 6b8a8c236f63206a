// The one write loop over a descriptor: a write may take fewer bytes than
// it was given or be interrupted by a signal, so every writer of host
// bytes (files, printer pipes, the hand-over state) goes on until all are
// out or a real failure comes.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qs {

// Writes the `count` bytes at `buf` to `fd`: at byte `pos` of the file
// (pwrite) when pos >= 0, else at the descriptor's own offset (write).
// Returns 0, or the errno of the failure (EIO for a write that takes
// nothing). `*done` (when given) counts the bytes that went out, whatever
// the result.
int WriteAll(int fd, const void* buf, size_t count, int64_t pos = -1, size_t* done = nullptr);

}  // namespace qs
