/*
 * Defines exceptions that all derive from Error, so one catch of Error handles every type here.
 * Each class passes its message down to Error, which owns the text, and the argument errors add
 * their own fields on top. Most simple types come from a macro that is undefined again before the
 * header ends.
 */
#pragma once
// The engine's exception hierarchy. what() is the bare English message; parameter
// names and values are kept in fields.
#include <exception>
#include <string>
#include <utility>

namespace engine {

class Error : public std::exception {
public:
    explicit Error(std::string message) : message_(std::move(message)) {}
    // The pointer refers to this object's own string, so it must not be kept after the exception
    // is destroyed.
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// A general engine failure with a fixed message.
class EngineError : public Error {
public:
    using Error::Error;
};

// Catching this also catches ArgumentOutOfRange, but not IndexOutOfRange or FormatError, which
// derive straight from Error.
class ArgumentError : public Error {
public:
    static constexpr const char* kDefaultMessage = "Value does not fall within the expected range.";
    explicit ArgumentError(std::string message = kDefaultMessage, std::string param = {})
        : Error(std::move(message)), param_(std::move(param)) {}
    // Empty when the thrower named no parameter.
    const std::string& ParamName() const noexcept { return param_; }

private:
    std::string param_;
};

class ArgumentOutOfRange : public ArgumentError {
public:
    // Hides the base class's constant of the same name, so the default argument below picks this
    // text.
    static constexpr const char* kDefaultMessage = "Specified argument was out of the range of valid values.";
    // The parameter name comes first here, while ArgumentError takes the message first. A single
    // string passed to this constructor therefore becomes the name, and the message stays the
    // default: ArgumentOutOfRange("ticks") has ParamName "ticks".
    explicit ArgumentOutOfRange(std::string param = {}, std::string actualValue = {},
                                std::string message = kDefaultMessage)
        : ArgumentError(std::move(message), std::move(param)), actual_(std::move(actualValue)) {}
    // The offending value as text, made by the thrower; empty when none was given.
    const std::string& ActualValue() const noexcept { return actual_; }

private:
    std::string actual_;
};

// Makes a class directly below Error with its own default message. The constructor is explicit, so
// a string never turns into an exception silently.
#define ENGINE_DEFINE_ERROR(Name, DefaultText)                                  \
    class Name : public Error {                                                 \
    public:                                                                     \
        static constexpr const char* kDefaultMessage = DefaultText;             \
        explicit Name(std::string message = kDefaultMessage)                    \
            : Error(std::move(message)) {}                                      \
    };

ENGINE_DEFINE_ERROR(IndexOutOfRange, "Index was outside the bounds of the array.")
ENGINE_DEFINE_ERROR(KeyNotFound, "The given key was not present in the dictionary.")
ENGINE_DEFINE_ERROR(NotSupported, "Specified method is not supported.")
ENGINE_DEFINE_ERROR(NotImplemented, "The method or operation is not implemented.")
ENGINE_DEFINE_ERROR(InvalidCast, "Specified cast is not valid.")
ENGINE_DEFINE_ERROR(InvalidOperation, "Collection was modified; enumeration operation may not execute.")
ENGINE_DEFINE_ERROR(FormatError, "Input string was not in a correct format.")
ENGINE_DEFINE_ERROR(OverflowError, "Value was either too large or too small for an Int32.")
ENGINE_DEFINE_ERROR(NullReference, "Object reference not set to an instance of an object.")
ENGINE_DEFINE_ERROR(MissingObject, "The object has been destroyed or was never set.")

#undef ENGINE_DEFINE_ERROR

}  // namespace engine

namespace engine {

// Use of a stream (or other resource) after it was disposed.
class ObjectDisposed : public InvalidOperation {
public:
    static constexpr const char* kDefaultMessage = "Cannot access a closed Stream.";
    // Always hands its message to the base, so InvalidOperation's text about a modified collection
    // never appears here. Handlers for InvalidOperation catch this type too.
    explicit ObjectDisposed(std::string message = kDefaultMessage) : InvalidOperation(std::move(message)) {}
};

}  // namespace engine
