// The exception types shared by the whole library. Messages are UTF-8; the window code converts
// them when it shows them in the "Lexorin" message box.
#pragma once

#include <stdexcept>
#include <string>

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

}  // namespace lx
