/*
 * Checks parsers by property rather than by expected output: whatever bytes come in, the results
 * must satisfy rules that hold for any input, and Require stops the process when one does not. The
 * CSV body parses a raw line, then builds a line from separated values and splits it again. The
 * memory body runs a small program of read operations, writes the numeric results to a second
 * buffer and replays the same program over it. Both return 0 for any input that breaks no rule,
 * and keep no state between calls.
 */
#pragma once
// Fuzz bodies for the CSV line reader and the memory reader. The libFuzzer entry points
// call them, and the unit tests run them briefly over generated inputs. A broken property
// traps.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/CSV.h"
#include "framework/data/MemoryStream.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"

namespace fuzz {

// Traps in every build, whereas assert disappears when NDEBUG is defined.
inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// The decoder reports malformed bytes as the replacement character, but a text may also hold that
// character properly encoded. The two are told apart by the bytes consumed: the three bytes EF BF
// BD are the real character and pass, while a stray FF that decodes to the same value fails. The
// loop relies on DecodeUtf8 moving pos forward.
inline bool IsValidUtf8(std::string_view s) {
    for (size_t pos = 0; pos < s.size();) {
        const size_t at = pos;
        const char32_t c = engine::text::DecodeUtf8(s, pos);
        if (c == engine::text::kReplacement && s.substr(at, pos - at) != "\uFFFD") return false;
    }
    return true;
}

// Input: a line, then (after a 0 byte) fields separated by 1 bytes for a build-and-split check.
inline int CsvLine(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a 0 byte, split is npos, so the whole input is the line and the second half of the
    // check is skipped.
    const size_t split = input.find('\0');
    const std::string_view line = input.substr(0, split);

    try {
        const auto fields = Framework::CSV::ParseLine(line);
        // A line cannot give more fields than it has characters: "a,b" has three characters and
        // two fields, and an empty line must give none.
        Require(fields.size() <= line.size());
        // The column count comes from the input itself and stays within 0 to 7. A line starting
        // with 'a' (97) asks for 97 % 8 = 1 column, and the parser must return exactly that many,
        // whatever the line holds.
        const int columns = line.empty() ? 0 : static_cast<unsigned char>(line[0]) % 8;
        const auto fixed = Framework::CSV::ParseLine(line, columns);
        Require(fixed.size() == static_cast<size_t>(columns));
    } catch (const engine::ArgumentOutOfRange&) {
        // a field that is a lone quotation mark
    }

    if (split == std::string_view::npos) return 0;
    // Every element gets a value here, so the later dereferences are valid; the loop also adds at
    // least one element, so back() has something to return.
    std::vector<std::optional<std::string>> values;
    std::string_view rest = input.substr(split + 1);
    while (true) {
        const size_t end = rest.find('\1');
        std::string value(rest.substr(0, end));
        // Texts without surrounding white space split back into themselves.
        if (engine::text::TrimWhiteSpace(value) != value) value = std::string(engine::text::TrimWhiteSpace(value));
        values.emplace_back(value);
        if (end == std::string_view::npos) break;
        // A separator at the very end leaves an empty rest, which the next pass adds as a last,
        // empty value.
        rest = rest.substr(end + 1);
    }
    const std::string built = Framework::CSV::CreateLine(values);
    const auto back = Framework::CSV::ParseLine(built);
    // An empty last value leaves no field after the last comma.
    size_t expected = values.size();
    // For example, "a" and "" build "a,", which splits into one field, so two values are expected
    // back as one.
    if (values.back()->empty()) --expected;
    if (values.size() == 1 && values[0]->empty()) expected = 0;
    Require(back.size() == expected);
    for (size_t i = 0; i < back.size(); ++i) {
        // The line does not tell an empty text from a missing one, so an empty value in the middle
        // must come back as no value.
        if (values[i]->empty()) {
            Require(!back[i].has_value());
        } else {
            Require(back[i].has_value() && *back[i] == *values[i]);
        }
    }
    return 0;
}

// Input: an operation byte count, the operations, then the buffer to read. Every value read
// is written again, and reading the written bytes gives the same values.
inline int MemoryReader(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte is capped by what follows it: with 5 bytes of input and a first byte of 200,
    // ops is 4 and the buffer is empty. This keeps both the program and the buffer range inside
    // the input.
    const size_t ops = std::min<size_t>(data[0], size - 1);
    const uint8_t* program = data + 1;
    const std::vector<uint8_t> buffer(data + 1 + ops, data + size);

    // The program may ask for more than the buffer holds, so reads past the end are part of what
    // is tested.
    Framework::MemoryReader reader(buffer);
    Framework::MemoryWriter writer;
    std::vector<uint64_t> numbers;
    for (size_t i = 0; i < ops; ++i) {
        const uint8_t op = program[i];
        switch (op % 12) {
            case 0: {
                const uint8_t b = reader.ReadByte();
                writer.Write(b);
                numbers.push_back(b);
                break;
            }
            case 1: {
                const int16_t v = reader.ReadShort();
                writer.Write(v);
                // The cast to the unsigned type of the same width stops sign extension: -1 is
                // stored as 65535, and the replay applies the same cast before comparing.
                numbers.push_back(static_cast<uint16_t>(v));
                break;
            }
            case 2: {
                const int32_t v = reader.ReadInt();
                writer.Write(v);
                numbers.push_back(static_cast<uint32_t>(v));
                break;
            }
            case 3: {
                const int64_t v = reader.ReadLong();
                writer.Write(v);
                numbers.push_back(static_cast<uint64_t>(v));
                break;
            }
            case 4: {
                const float v = reader.ReadFloat();
                writer.Write(v);
                uint32_t bits;
                // Floats are compared as bits because a NaN is not equal to itself, and because 0
                // and -0 would compare equal.
                std::memcpy(&bits, &v, 4);
                numbers.push_back(bits);
                break;
            }
            case 5: {
                const double v = reader.ReadDouble();
                writer.Write(v);
                uint64_t bits;
                std::memcpy(&bits, &v, 8);
                numbers.push_back(bits);
                break;
            }
            case 6: {
                const char16_t v = reader.ReadChar();
                writer.Write(v);
                numbers.push_back(v);
                break;
            }
            case 7: {
                // The largest operation byte that lands here is 247, which asks for 30 bytes. A
                // read past the end must still return the full length.
                const int length = op >> 3;  // small, so the result stays near the input's size
                const auto bytes = reader.ReadBytes(length);
                Require(bytes.size() == static_cast<size_t>(length));
                writer.Write(bytes);
                for (uint8_t b : bytes) numbers.push_back(b);
                break;
            }
            // Strings are only checked for valid UTF-8 in each encoding. They are not written, so
            // the replay passes over these operations.
            case 8:
            case 9:
            case 10: {
                const auto encoding = op % 12 == 8 ? Framework::TextEncoding::Utf16LittleEndian
                                                   : (op % 12 == 9 ? Framework::TextEncoding::Utf8 : Framework::TextEncoding::Ascii);
                const std::string s = reader.ReadString(op >> 4, encoding);
                Require(IsValidUtf8(s));
                break;
            }
            // Dates, like strings, add nothing to the writer or to numbers, which keeps the replay
            // in step.
            default:
                try {
                    const engine::DateTime d = reader.ReadDateTime();
                    Require(d.ticks >= 0 && d.ticks <= engine::DateTime::kMaxTicks);
                } catch (const engine::ArgumentError&) {
                    // ticks out of range in the binary form
                }
                break;
        }
    }

    // Replay the numeric values.
    Framework::MemoryReader replay(writer.GetAllBytes());
    size_t k = 0;
    // The same program drives the replay, so each value is read with the width it was written
    // with. k must move once per stored number, and for a byte block once per byte.
    for (size_t i = 0; i < ops; ++i) {
        const uint8_t op = program[i];
        switch (op % 12) {
            case 0: Require(replay.ReadByte() == numbers[k++]); break;
            case 1: Require(static_cast<uint16_t>(replay.ReadShort()) == numbers[k++]); break;
            case 2: Require(static_cast<uint32_t>(replay.ReadInt()) == numbers[k++]); break;
            case 3: Require(static_cast<uint64_t>(replay.ReadLong()) == numbers[k++]); break;
            case 4: {
                const float v = replay.ReadFloat();
                uint32_t bits;
                std::memcpy(&bits, &v, 4);
                Require(bits == numbers[k++]);
                break;
            }
            case 5: {
                const double v = replay.ReadDouble();
                uint64_t bits;
                std::memcpy(&bits, &v, 8);
                Require(bits == numbers[k++]);
                break;
            }
            case 6: Require(replay.ReadChar() == numbers[k++]); break;
            case 7:
                for (uint8_t b : replay.ReadBytes(op >> 3)) Require(b == numbers[k++]);
                break;
            default: break;
        }
    }
    Require(k == numbers.size());
    // The replay has now used up everything written, and a byte read past the end must give 255.
    Require(replay.ReadByte() == 255);
    return 0;
}

}  // namespace fuzz
