// The framework's exceptions: they differ only in who catches them.
#pragma once

#include <stdexcept>
#include <string>

class EZarnError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The program cannot go on; caught and reported by the start-up sequence.
class EZarnFatalExcept : public EZarnError {
 public:
  using EZarnError::EZarnError;
};

// Reported to the user through the message form, and survived.
class EZarnRuntimeExcept : public EZarnError {
 public:
  using EZarnError::EZarnError;
};
