// The exception types shared by the whole library. Messages are UTF-8; the window code converts
// them when it shows them in the "Lexorin" message box.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lx {

// Base of every error the library raises on purpose.
class ELexorinError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The engine's error with one of its exact messages ("Invalid database pointer", ...).
class ELXError : public ELexorinError {
public:
  using ELexorinError::ELexorinError;
};

// A file that cannot be opened, created, read or written.
class EFileError : public ELexorinError {
public:
  using ELexorinError::ELexorinError;
};

// An operating-system call that failed, with the system's message.
class EOSError : public ELexorinError {
public:
  EOSError(const std::string& message, unsigned long code) : ELexorinError(message), code_(code) {}
  unsigned long code() const { return code_; }

private:
  unsigned long code_;
};

// The silent abort: stops an operation after the user has been told (or when there is nothing
// to tell); boundaries swallow it without a message.
class EAbort : public ELexorinError {
public:
  EAbort() : ELexorinError("Operation aborted") {}
};

// Call only inside a catch block: the message of the exception in flight (UTF-8 as the library
// writes them): what() of a standard exception, "Unknown error" for anything else. Never
// throws; out of memory while copying the message gives the empty text.
std::string CurrentExceptionMessage() noexcept;

// Call only inside a catch block: whether the exception in flight is the silent abort.
bool CurrentExceptionIsAbort() noexcept;

// A message as the user is shown it: UTF-16 from UTF-8; a message that is not UTF-8 is still
// better shown byte for byte than not at all.
std::u16string MessageText(std::string_view message);

}  // namespace lx
