/*
 * Keeps a process-wide registry of live sessions so datasets can find one by name. Each session
 * holds the password checksums that decide which tables open.
 */
#include "platform/bde/Session.h"

#include <algorithm>

#include "platform/bde/DbErrors.h"
#include "platform/bde/ParadoxFile.h"

namespace {
std::vector<TSession*>& Live() {
  static std::vector<TSession*> live;
  return live;
}
}  // namespace

TSession::TSession(std::string sessionName) : name_(std::move(sessionName)) { Live().push_back(this); }

TSession::~TSession() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void TSession::AddPassword(const std::string& password) {
  if (password.empty()) return;
  uint32_t c = ParadoxPasswordChecksum(password);
  // A repeated password, or two with one checksum, is stored once.
  if (std::find(checksums_.begin(), checksums_.end(), c) == checksums_.end()) checksums_.push_back(c);
}

void TSession::RemoveAllPasswords() { checksums_.clear(); }

bool TSession::CanOpen(uint32_t checksum) const {
  // A checksum of 0 opens without any password.
  return checksum == 0 || std::find(checksums_.begin(), checksums_.end(), checksum) != checksums_.end();
}

TSession* TSession::FindSession(const std::string& name) {
  // Otherwise the first registered session with that exact name is returned.
  if (name.empty() || name == "Default") return &Default();
  for (TSession* s : Live())
    if (s->name_ == name) return s;
  return nullptr;
}

TSession& TSession::Default() {
  static TSession session("Default");
  return session;
}
