#include "framework/engine/IOUtils.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace Framework {
namespace {

static_assert(std::endian::native == std::endian::little, "the byte form assumes a little-endian machine");

constexpr uint8_t kMagic[4] = {'K', 'G', 'O', 'B'};
constexpr uint8_t kVersion = 1;
constexpr int kMaxDepth = 64;

bool IsRecord(const engine::TypeInfo& type) { return type.Kind() == engine::TypeKind::Record; }

[[noreturn]] void Refuse(const engine::TypeInfo& type) {
    throw engine::NotSupported("Only registered records of plain values can be stored: " + type.FullName());
}

class Writer {
public:
    std::vector<uint8_t> bytes;

    template <class T>
    void Raw(const T& v) {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        bytes.insert(bytes.end(), b, b + sizeof(T));
    }
    void Text(std::string_view s) {
        Raw(static_cast<uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Floats(std::initializer_list<float> values) {
        for (float f : values) Raw(f);
    }

    void Value(const engine::TypeInfo& type, const void* v, int depth) {
        using K = engine::TypeKind;
        if (depth > kMaxDepth) throw engine::NotSupported("The object is nested too deeply to be stored.");
        switch (type.Kind()) {
            case K::Bool: Raw(static_cast<uint8_t>(*static_cast<const bool*>(v) ? 1 : 0)); return;
            case K::Int32:
            case K::Enum: Raw(*static_cast<const int32_t*>(v)); return;
            case K::Float: Raw(*static_cast<const float*>(v)); return;
            case K::Double: Raw(*static_cast<const double*>(v)); return;
            case K::String: Text(*static_cast<const std::string*>(v)); return;
            case K::Vec2: {
                const auto& a = *static_cast<const engine::Vec2*>(v);
                Floats({a.x, a.y});
                return;
            }
            case K::Vec3: {
                const auto& a = *static_cast<const engine::Vec3*>(v);
                Floats({a.x, a.y, a.z});
                return;
            }
            case K::Vec4: {
                const auto& a = *static_cast<const engine::Vec4*>(v);
                Floats({a.x, a.y, a.z, a.w});
                return;
            }
            case K::Quat: {
                const auto& q = *static_cast<const engine::Quat*>(v);
                Floats({q.x, q.y, q.z, q.w});
                return;
            }
            case K::Color: {
                const auto& c = *static_cast<const engine::Color*>(v);
                Floats({c.r, c.g, c.b, c.a});
                return;
            }
            case K::List: {
                const size_t n = type.List().size(v);
                Raw(static_cast<uint32_t>(n));
                for (size_t i = 0; i < n; ++i)
                    Value(*type.Element(), type.List().element(const_cast<void*>(v), i), depth + 1);
                return;
            }
            case K::Record: {
                const std::vector<const engine::FieldInfo*> fields = type.AllFields();
                Raw(static_cast<uint32_t>(fields.size()));
                for (const engine::FieldInfo* f : fields) {
                    Text(f->name);
                    Value(*f->type, f->Address(type.Upcast(v, *f->owner)), depth + 1);
                }
                return;
            }
            default: Refuse(type);
        }
    }
};

class Reader {
public:
    std::span<const uint8_t> bytes;
    size_t at = 0;

    [[noreturn]] static void Bad() { throw SerializationError(); }

    std::span<const uint8_t> Take(size_t n) {
        if (n > bytes.size() - at) Bad();
        auto part = bytes.subspan(at, n);
        at += n;
        return part;
    }
    template <class T>
    T Raw() {
        T v;
        std::memcpy(&v, Take(sizeof(T)).data(), sizeof(T));
        return v;
    }
    std::string Text() {
        const uint32_t n = Raw<uint32_t>();
        auto part = Take(n);
        return std::string(part.begin(), part.end());
    }
    void Floats(std::initializer_list<float*> targets) {
        for (float* f : targets) *f = Raw<float>();
    }

    void Value(const engine::TypeInfo& type, void* v, int depth) {
        using K = engine::TypeKind;
        if (depth > kMaxDepth) Bad();
        switch (type.Kind()) {
            case K::Bool: {
                const uint8_t b = Raw<uint8_t>();
                if (b > 1) Bad();
                *static_cast<bool*>(v) = b == 1;
                return;
            }
            case K::Int32:
            case K::Enum: *static_cast<int32_t*>(v) = Raw<int32_t>(); return;
            case K::Float: *static_cast<float*>(v) = Raw<float>(); return;
            case K::Double: *static_cast<double*>(v) = Raw<double>(); return;
            case K::String: *static_cast<std::string*>(v) = Text(); return;
            case K::Vec2: {
                auto& a = *static_cast<engine::Vec2*>(v);
                Floats({&a.x, &a.y});
                return;
            }
            case K::Vec3: {
                auto& a = *static_cast<engine::Vec3*>(v);
                Floats({&a.x, &a.y, &a.z});
                return;
            }
            case K::Vec4: {
                auto& a = *static_cast<engine::Vec4*>(v);
                Floats({&a.x, &a.y, &a.z, &a.w});
                return;
            }
            case K::Quat: {
                auto& q = *static_cast<engine::Quat*>(v);
                Floats({&q.x, &q.y, &q.z, &q.w});
                return;
            }
            case K::Color: {
                auto& c = *static_cast<engine::Color*>(v);
                Floats({&c.r, &c.g, &c.b, &c.a});
                return;
            }
            case K::List: {
                const uint32_t n = Raw<uint32_t>();
                // Every stored element takes at least one byte, except empty records; either
                // way no more elements than bytes are left can be meant.
                if (n > bytes.size() - at) Bad();
                type.List().resize(v, n);
                for (uint32_t i = 0; i < n; ++i) Value(*type.Element(), type.List().element(v, i), depth + 1);
                return;
            }
            case K::Record: {
                const std::vector<const engine::FieldInfo*> fields = type.AllFields();
                if (Raw<uint32_t>() != fields.size()) Bad();
                for (const engine::FieldInfo* f : fields) {
                    if (Text() != f->name) Bad();
                    Value(*f->type, f->Address(type.Upcast(v, *f->owner)), depth + 1);
                }
                return;
            }
            default: Refuse(type);
        }
    }
};

}  // namespace

const std::array<uint32_t, 256>& IOUtils::ComputeCRCTable() {
    if (!_crcTable) {
        std::array<uint32_t, 256> table{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ ((c & 1u) ? 0xEDB88320u : 0u);
            table[i] = c;
        }
        _crcTable = table;
    }
    return *_crcTable;
}

uint32_t IOUtils::GetCRCChecksum(std::span<const uint8_t> bytes) {
    const std::array<uint32_t, 256>& table = ComputeCRCTable();
    if (bytes.empty()) return 0;
    uint32_t h = 0xFFFFFFFFu;
    for (uint8_t b : bytes) h = table[(b ^ h) & 0xFFu] ^ (h >> 8);
    return ~h;
}

std::array<uint8_t, 4> IOUtils::GetCRCChecksumBytes(std::span<const uint8_t> bytes) {
    const uint32_t crc = GetCRCChecksum(bytes);
    std::array<uint8_t, 4> out{};
    std::memcpy(out.data(), &crc, 4);
    return out;
}

std::vector<uint8_t> IOUtils::WriteObject(const engine::TypeInfo& type, const void* object) {
    if (!IsRecord(type)) Refuse(type);
    Writer w;
    w.bytes.assign(std::begin(kMagic), std::end(kMagic));
    w.bytes.push_back(kVersion);
    w.bytes.push_back(object ? 1 : 0);
    if (object) {
        w.Text(type.FullName());
        w.Value(type, object, 0);
    }
    return std::move(w.bytes);
}

std::optional<size_t> IOUtils::ReadHeader(std::span<const uint8_t> bytes, const engine::TypeInfo& type) {
    if (!IsRecord(type)) Refuse(type);
    Reader r{bytes};
    const auto magic = r.Take(4);
    if (std::memcmp(magic.data(), kMagic, 4) != 0 || r.Raw<uint8_t>() != kVersion) Reader::Bad();
    const uint8_t present = r.Raw<uint8_t>();
    if (present > 1) Reader::Bad();
    if (present == 0) {
        if (r.at != bytes.size()) Reader::Bad();
        return std::nullopt;
    }
    if (r.Text() != type.FullName()) throw engine::InvalidCast();
    return r.at;
}

void IOUtils::ReadBody(std::span<const uint8_t> bytes, size_t offset, const engine::TypeInfo& type, void* instance) {
    Reader r{bytes, offset};
    r.Value(type, instance, 0);
    if (r.at != bytes.size()) Reader::Bad();
}

void IOUtils::WriteFile(const std::string& filePath, const std::vector<uint8_t>& bytes) {
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw engine::EngineError("Could not write the file: " + filePath);
}

std::vector<uint8_t> IOUtils::ReadFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) throw engine::EngineError("Could not read the file: " + filePath);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw engine::EngineError("Could not read the file: " + filePath);
    return bytes;
}

}  // namespace Framework
