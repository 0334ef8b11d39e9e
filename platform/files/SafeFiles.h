#pragma once
// A file given to a program from outside may be anything a name can point
// at: a FIFO that blocks for ever, a device that never ends, a link to some
// other file. These two routines are the only way the programs read such a
// file or create a work file.

#include <cstddef>
#include <string>

enum class TFileStatus {
  Ok,
  Missing,     // no file of that name
  NotRegular,  // a FIFO, device, socket or directory
  TooLarge,    // longer than the caller's bound
  Unreadable,  // exists but cannot be opened or read
  NotPrivate,  // readable or writable by others and cannot be made owner-only
};

struct TFileReadOptions {
  size_t MaxBytes = 1 << 20;
  // Group and other permission bits are taken away before reading; where
  // that is not allowed the file is refused.
  bool OwnerOnly = false;
};

// Reads a whole regular file of at most MaxBytes bytes. The open never blocks
// and nothing larger than the bound is ever allocated.
TFileStatus ReadRegularFile(const std::string& path, const TFileReadOptions& options, std::string& text);

// Creates a new, empty file for writing with the given mode and returns its
// descriptor, or -1 with errno set. Whatever stood under the name before (a
// file or a link) is removed first and the file is created exclusively, so a
// link planted under the name never redirects the writing.
int CreateFreshFile(const std::string& path, unsigned mode);

// Writes all of text to fd; false with errno set on a failure.
bool WriteAll(int fd, const std::string& text);
