// The kit's exceptions. Everything the kit throws derives from EZarnError, so a simulation that
// catches EZarnError catches every failure the kit reports; the classes below say more.
#pragma once

#include <stdexcept>
#include <string>

namespace zarn {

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

// An operation called on a class that has no body for it (the root state class's record).
class EAbstractError : public EZarnError {
 public:
  using EZarnError::EZarnError;
};

// A file that could not be saved or read (SaveFile, LoadFile); the message names the file and
// says why, in words fit for the user: "MARSH.SAV: permission denied".
class EFileError : public EZarnError {
 public:
  using EZarnError::EZarnError;
};

}  // namespace zarn
