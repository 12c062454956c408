#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Platform {

/// Base of the engine's failure kinds; `what()` is the fixed English message.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    /// Short kind name used when the failure is written to a log ("OperationCanceledException").
    virtual const char* Kind() const noexcept = 0;
    /// What went wrong in plain words for the person who reads the log, when the thrower knows
    /// better than "Kind: message" (see `Explained`); empty otherwise.
    const std::string& Explanation() const noexcept { return _explanation; }
    void SetExplanation(std::string explanation) { _explanation = std::move(explanation); }

private:
    std::string _explanation;
};

/// `error`, of the same kind and message, with a plain explanation for the log:
/// `throw Explained(OperationCanceledException("Ids mismatch"), "...")`.
template <class TError>
TError Explained(TError error, std::string explanation) {
    error.SetExplanation(std::move(explanation));
    return error;
}

#define KESTREL_EXCEPTION_KIND(Name, Base, DefaultMessage)                            \
    class Name : public Base {                                                        \
    public:                                                                           \
        explicit Name(const std::string& message = DefaultMessage) : Base(message) {} \
        const char* Kind() const noexcept override { return #Name; }                  \
    };

KESTREL_EXCEPTION_KIND(OperationCanceledException, Exception, "The operation was canceled.")
KESTREL_EXCEPTION_KIND(InvalidOperationException, Exception,
                       "Operation is not valid due to the current state of the object.")
KESTREL_EXCEPTION_KIND(NullReferenceException, Exception,
                       "Object reference not set to an instance of an object.")
KESTREL_EXCEPTION_KIND(InvalidCastException, Exception, "Specified cast is not valid.")
KESTREL_EXCEPTION_KIND(ArgumentException, Exception, "Value does not fall within the expected range.")
KESTREL_EXCEPTION_KIND(
    ArgumentOutOfRangeException, ArgumentException,
    "Index was out of range. Must be non-negative and less than the size of the collection.")
KESTREL_EXCEPTION_KIND(KeyNotFoundException, Exception, "The given key was not present in the dictionary.")
KESTREL_EXCEPTION_KIND(IOException, Exception, "I/O error occurred.")

#undef KESTREL_EXCEPTION_KIND

/// An IOException the operating system reported, with its error number (ENOSPC, EACCES, ...), so
/// callers can tell a full disk from a folder that can't be written.
class SystemIOException : public IOException {
public:
    SystemIOException(const std::string& message, int errorNumber)
        : IOException(message), _errorNumber(errorNumber) {}
    int ErrorNumber() const noexcept { return _errorNumber; }

private:
    int _errorNumber;
};

/// Message of "no matching element" failures of sequence lookups.
inline constexpr const char* kNoMatchingElement = "Sequence contains no matching element";

}  // namespace Platform
