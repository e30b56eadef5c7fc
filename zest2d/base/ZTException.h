// Named errors: a name and a reason. They are raised for programming errors and are not
// meant to be caught by the game.
#pragma once

#include <stdexcept>
#include <string>

class ZTException : public std::runtime_error {
public:
    ZTException(std::string name, std::string reason)
        : std::runtime_error(name + ": " + reason), name_(std::move(name)), reason_(std::move(reason)) {}

    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }

    // Raises a named error whose reason is printf-formatted.
    [[noreturn]] static void raise(const char* name, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

private:
    std::string name_;
    std::string reason_;
};

// Names of the generic errors (the engine's own named errors are quoted where raised); which
// failures raise at all is set out in ZTMacros.h.
inline constexpr const char* kZTRangeException = "RangeException";
inline constexpr const char* kZTInvalidArgumentException = "InvalidArgumentException";
inline constexpr const char* kZTInternalInconsistencyException = "InternalInconsistencyException";
