#pragma once
// The CRC-32 checksum, and registered records as bytes or files and back.
//
// The byte form is closed and typed: only record types registered with the type registry
// are written (their fields of plain kinds, enums, nested records and lists; a handle or
// engine-object field is refused with NotSupported). The caller's T alone decides what is
// built; the type name in the bytes is only compared with T's (a mismatch is InvalidCast).
// Bytes that do not read back (wrong header, lengths beyond the data, bad values, trailing
// bytes) raise SerializationError. An absent object is stored as such and reads back as
// nullopt.
//
// Layout, little-endian: "KGOB", version 1, then 0 (absent) or 1 followed by the type's
// full name and its value. Texts are a uint32 byte count and UTF-8; a list is a uint32
// count and its elements; a record is a uint32 field count and, per field, its name and
// value in declaration order (base fields first).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

class SerializationError : public engine::Error {
public:
    explicit SerializationError(std::string message = "The stored object could not be read.")
        : engine::Error(std::move(message)) {}
};

class IOUtils {
public:
    IOUtils() = delete;

    // CRC-32 (reflected polynomial 0xEDB88320, start and final XOR 0xFFFFFFFF); 0 for no bytes.
    static uint32_t GetCRCChecksum(std::span<const uint8_t> bytes);
    // The checksum's four bytes in the machine's byte order.
    static std::array<uint8_t, 4> GetCRCChecksumBytes(std::span<const uint8_t> bytes);

    template <class T>
    static std::vector<uint8_t> ObjectToBytes(const T& object) {
        return WriteObject(engine::TypeOf<T>(), &object);
    }
    // A null pointer is stored as an absent object.
    template <class T>
    static std::vector<uint8_t> ObjectToBytes(const T* object) {
        return WriteObject(engine::TypeOf<T>(), object);
    }
    template <class T>
    static std::optional<T> BytesToObject(std::span<const uint8_t> bytes) {
        std::optional<T> out;
        ReadObject(bytes, engine::TypeOf<T>(), [&out]() -> void* { return &out.emplace(); });
        return out;
    }

    // Writes the object's bytes as the whole file. Throws engine::EngineError when the file
    // cannot be written.
    template <class T>
    static void ObjectToFile(const T& object, const std::string& filePath) {
        WriteFile(filePath, ObjectToBytes(object));
    }
    // Reads the whole file as an object's bytes. Throws engine::EngineError when the file
    // cannot be read.
    template <class T>
    static std::optional<T> FileToObject(const std::string& filePath) {
        const std::vector<uint8_t> bytes = ReadFile(filePath);
        return BytesToObject<T>(bytes);
    }

private:
    static const std::array<uint32_t, 256>& ComputeCRCTable();

    static std::vector<uint8_t> WriteObject(const engine::TypeInfo& type, const void* object);
    // Checks the header and type, then reads the value into the instance `make` returns
    // (called only for a present object).
    template <class Make>
    static void ReadObject(std::span<const uint8_t> bytes, const engine::TypeInfo& type, Make make) {
        if (const std::optional<size_t> body = ReadHeader(bytes, type)) ReadBody(bytes, *body, type, make());
    }
    // Where the value starts; nullopt for an absent object.
    static std::optional<size_t> ReadHeader(std::span<const uint8_t> bytes, const engine::TypeInfo& type);
    static void ReadBody(std::span<const uint8_t> bytes, size_t offset, const engine::TypeInfo& type, void* instance);

    static void WriteFile(const std::string& filePath, const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> ReadFile(const std::string& filePath);

    static inline std::optional<std::array<uint32_t, 256>> _crcTable;
};

}  // namespace Framework
