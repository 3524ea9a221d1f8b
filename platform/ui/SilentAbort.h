// The silent abort: the exception that ends the current operation without a message. It
// unwinds to the event-loop guard (FvApplication::notify or a guarded slot), which ignores
// it. Code may clean up on the way out (RAII, catch-and-rethrow) but never catches it to go
// on. It is a std::exception, so a handler for "any error" sees it as well - the same as the
// class library's abort that it stands for.
#pragma once

#include <exception>

namespace fvui {

class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

// Raises the silent abort.
[[noreturn]] inline void abortSilently() { throw SilentAbort(); }

}  // namespace fvui
