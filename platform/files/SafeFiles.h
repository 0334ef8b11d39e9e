#pragma once
// A file given to a program from outside may be anything a name can point
// at: a FIFO that blocks for ever, a device that never ends, a link to some
// other file. These routines are the only way the programs read such a file
// or create a work file.
//
// A folder may be its owner's alone or shared with its group (a team of
// planners, each under an account of their own). It is shared only where
// its group may work in it, entering it and making files there; a folder
// the group may merely enter or read (755 and 750, as most are) is its
// owner's. What a program makes in a shared folder is the group's to read
// and write as well; anywhere else it is the owner's alone. Others never get
// any access.

#include <cstddef>
#include <string>

enum class TFileStatus {
  Ok,
  Missing,     // no file of that name
  NotRegular,  // a FIFO, device, socket or directory
  TooLarge,    // longer than the caller's bound
  Unreadable,  // exists but cannot be opened or read
  NotPrivate,  // open to more than its folder is and cannot be narrowed
};

struct TFileReadOptions {
  size_t MaxBytes = 1 << 20;
  // Permission bits wider than the folder's sharing (any for others, the
  // group's unless the folder is shared with the file's group) are taken
  // away before reading; where that is not allowed the file is refused.
  bool Private = false;
};

// The group's permission bits a file of fileGroup may have in a folder of
// folderMode and folderGroup: read and write where the folder is shared and
// the file is of its group, none anywhere else. A file of another group is
// its owner's alone: that group was never given the folder.
unsigned GroupBitsIn(unsigned folderMode, unsigned folderGroup, unsigned fileGroup);

// Reads a whole regular file of at most MaxBytes bytes. The open never blocks
// and nothing larger than the bound is ever allocated.
TFileStatus ReadRegularFile(const std::string& path, const TFileReadOptions& options, std::string& text);

// Creates a new, empty file for writing with the given mode and returns its
// descriptor, or -1 with errno set. Whatever stood under the name before (a
// file or a link) is removed first and the file is created exclusively, so a
// link planted under the name never redirects the writing.
int CreateFreshFile(const std::string& path, unsigned mode);

// CreateFreshFile made owner-only, then given the sharing of the folder it
// is in before anything is written (whatever the umask).
int CreateFolderFile(const std::string& path);

// Gives fd, a file of this user's just made in the folder holding path, the
// folder's sharing: in a shared folder the folder's group and read and write
// for it, where the file can be given that group; else owner-only. A file of
// another user's is left as its maker made it. False with errno set where it
// cannot be done.
bool ShareAsFolder(int fd, const std::string& path);

// Makes the folder path, its mode taking the sharing of the folder it is in:
// where that one is shared, the group's as there (setgid as there too), else
// owner-only. A folder already there is left as it is.
// False with errno set where there is no folder under the name after.
bool MakeFolderShared(const std::string& path);

// Writes all of text to fd; false with errno set on a failure.
bool WriteAll(int fd, const std::string& text);
