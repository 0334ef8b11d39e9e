#pragma once
// A session: the passwords under which its tables open.

#include <cstdint>
#include <string>
#include <vector>

class TSession {
 public:
  explicit TSession(std::string sessionName = {});
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  const std::string& SessionName() const { return name_; }
  void SetSessionName(const std::string& name) { name_ = name; }

  // A password is kept only as the checksum Paradox stores in a protected
  // table's header, never as text.
  void AddPassword(const std::string& password);
  void RemoveAllPasswords();

  void Open() { active_ = true; }
  void Close() { active_ = false; }
  bool Active() const { return active_; }
  void SetActive(bool value) { active_ = value; }

  // Whether a table with this header checksum may be opened (0: the table
  // has no password).
  bool CanOpen(uint32_t checksum) const;

  // The live session of that name; empty names the default session.
  static TSession* FindSession(const std::string& name);
  static TSession& Default();

 private:
  std::string name_;
  std::vector<uint32_t> checksums_;
  bool active_ = false;
};
