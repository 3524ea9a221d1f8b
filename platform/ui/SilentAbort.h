// The silent abort: the exception that ends the current operation without a message. It
// unwinds to the event-loop guard (FvApplication::notify or a guarded slot), which ignores
// it. Code may clean up on the way out (RAII, catch-and-rethrow) but never catches it to go
// on. It is a std::exception, so a handler for "any error" sees it as well - the same as the
// class library's abort that it stands for.
#pragma once

#include <exception>
#include <stdexcept>

namespace fvui {

class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

// Raises the silent abort.
[[noreturn]] inline void abortSilently() { throw SilentAbort(); }

// The end of the program at once: thrown once the program has been told to end, so that
// nothing after that point runs. The guard lets it pass without a word (the program is ending;
// there is nothing to tell the user), as it does the silent abort.
class ProgramEnding : public std::runtime_error {
 public:
  explicit ProgramEnding(int code) : std::runtime_error("program terminated"), exitCode(code) {}
  int exitCode;
};

}  // namespace fvui
