#pragma once
// Errors of the table layer.

#include <stdexcept>
#include <string>

// Any failure of a session, table or query: a missing or damaged file, a
// password that is not registered, a field that does not exist, a value that
// does not fit its field.
struct EDatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Another program held the Data folder, saving, past the bounded wait.
struct EFolderBusy : EDatabaseError {
  using EDatabaseError::EDatabaseError;
};

// A new row's key is held by a row stored already, by this program or by
// another one sharing the folder.
struct EKeyViolation : EDatabaseError {
  using EDatabaseError::EDatabaseError;
};

// A table holds as many blocks as its format gives: a new row that needs
// one more is refused, and nothing of its change is written.
struct ETableFull : EDatabaseError {
  using EDatabaseError::EDatabaseError;
};

// A table's name in the Data folder leads, since the program opened it, to
// another file (a copy renamed over it, the folder replaced) that is not a
// sound table of the structure and password the program keeps there: the
// program neither reads it nor saves into it. Told as TableReplacedMessage.
struct ETableReplaced : EDatabaseError {
  using EDatabaseError::EDatabaseError;
};

// A change failed and its tables could not be put back as they were: what
// they hold is no longer known, so the user must not be told that nothing
// was stored. Told as RestoreFailedMessage.
struct ERestoreError : EDatabaseError {
  using EDatabaseError::EDatabaseError;
};

// The start-up of a data module could not open its data files (missing Data
// folder, settings or table, damaged table, password not registered). The
// program shows DataFilesMessage and ends.
struct EDataFilesFailure : EDatabaseError {
  using EDatabaseError::EDatabaseError;
};

// The start-up could not open its data files because another program held
// the Data folder past the wait: the data are sound, a later start will do.
struct EDataFilesBusy : EDataFilesFailure {
  using EDataFilesFailure::EDataFilesFailure;
};

// The plain message of a data-files failure, exactly as the user sees it.
inline constexpr const char* DataFilesMessage = " Eroor in Data Files               ";

// What the user is told of EFolderBusy, in Persian (UTF-8), wherever it
// stops a save, a computation or a report: nothing is wrong with the data,
// the same command will do once the other program is done.
inline constexpr const char* FolderBusyMessage = "برنامه دیگری در حال ذخیره اطلاعات است؛ کمی بعد دوباره سعی کنید";
// The same at start-up, where the program ends: it may be started again.
inline std::string FolderBusyAtStartMessage() {
  return "برنامه دیگری در حال ذخیره اطلاعات است؛ کمی بعد دوباره اجرا کنید";
}

// What the user is told of ETableReplaced, in Persian (UTF-8): the data
// kept before are not in that file, and putting the right one back lets
// the same command go through.
inline constexpr const char* TableReplacedMessage =
    "پرونده یکی از جدول‌های پوشه داده‌ها با پرونده‌ای عوض شده که جدول سالم این برنامه نیست؛ پرونده درست را به پوشه "
    "برگردانید";

// What the user is told of ERestoreError, in Persian (UTF-8): unlike every
// other failed save, this one may have left part of itself in the tables.
inline constexpr const char* RestoreFailedMessage =
    "ذخیره کامل نشد و جدول‌های پوشه داده‌ها به حالت پیش از آن برنگشتند؛ پیش از ادامه کار، اطلاعات ذخیره‌شده را "
    "وارسی کنید";
