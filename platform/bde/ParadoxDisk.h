#pragma once
// The file steps that the table format and its journal share: whole reads
// and writes, syncs to the disk, and the errors they raise. Only the table
// layer's own units include this.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace paradox_disk {

// The counting part of a table's header: everything before the field
// types, which a change to the rows may rewrite.
constexpr int kFieldInfo = 0x78;

[[noreturn]] void Damaged(const std::string& path, const std::string& what);
// The failure of a system call, with errno's text.
[[noreturn]] void IoFailed(const std::string& path, const std::string& what);

void ReadExactly(int fd, void* buf, size_t n, off_t at, const std::string& path);
void WriteExactly(int fd, const void* buf, size_t n, off_t at, const std::string& path);
void SyncFile(int fd, const std::string& path);
void SyncFolder(const std::string& dir);
void SyncFolderOf(const std::string& path);

std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace paradox_disk
