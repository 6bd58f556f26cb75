#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Variant;

// Ordered list of variant values (a property-list array).
using VariantVector = std::vector<Variant>;

// String-keyed map of variant values (a property-list dictionary). Keys are unique and keep their insertion
// order; lookups are linear, which beats hashing for the few keys of the records the game stores.
class VariantMap {
public:
    using Entry = std::pair<std::string, Variant>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    VariantMap() = default;
    VariantMap(std::initializer_list<Entry> entries);

    // The value under key, inserted as none when absent.
    Variant& operator[](std::string_view key);
    // Inserts or replaces.
    void set(std::string_view key, Variant value);
    // Appends without looking for an existing key; for readers that already know keys are unique.
    void appendUnique(std::string key, Variant value);

    Variant* find(std::string_view key);
    const Variant* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // The value under key, or a none value when absent.
    const Variant& get(std::string_view key) const;
    bool erase(std::string_view key);

    // Defined after Variant: the entries' type is complete only there.
    size_t size() const;
    bool empty() const;
    void clear();
    void reserve(size_t count);
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

    // Equal when both hold the same keys with equal values, in any order.
    bool operator==(const VariantMap& other) const;

private:
    std::vector<Entry> entries_;
};

// A value of a property list: none, boolean, integer, float, text, map or vector.
//
// Conversions (what each `as…` returns for each stored kind):
//
//   stored    | asBool              | asInt / asInt64           | asFloat / asDouble | asString
//   ----------+---------------------+---------------------------+--------------------+----------------------------
//   none      | false               | 0                         | 0                  | ""
//   boolean   | itself              | 1 / 0                     | 1 / 0              | "true" / "false"
//   integer   | != 0                | itself (asInt saturates)  | itself             | decimal, e.g. "-12"
//   float     | != 0                | truncated toward zero,    | itself             | shortest text that reads
//             |                     | saturating                |                    | back equal: "0.5", "3"
//   text      | false for "", "0"   | leading decimal integer   | leading decimal    | itself
//             | and "false", else   | after spaces ("12" → 12,  | number ("2.5x" →   |
//             | true                | "12ab" → 12, "ab" → 0)    | 2.5, "ab" → 0)     |
//   map       | false               | 0                         | 0                  | ""
//   vector    | false               | 0                         | 0                  | ""
//
// asMap / asVector on a value of another kind: the const forms give an empty container; the non-const forms
// first turn the value into an empty container of that kind, so records can be filled in place.
// Equality is by kind and value: integer 1 and float 1.0 and text "1" are three different values.
class Variant {
public:
    enum class Type : uint8_t { None, Boolean, Integer, Float, Text, Map, Vector };

    Variant() : type_(Type::None), integer_(0) {}
    Variant(bool value) : type_(Type::Boolean), boolean_(value) {}  // NOLINT: implicit by design
    Variant(int value) : type_(Type::Integer), integer_(value) {}   // NOLINT
    Variant(long value) : type_(Type::Integer), integer_(value) {}  // NOLINT
    Variant(long long value) : type_(Type::Integer), integer_(value) {}  // NOLINT
    Variant(unsigned value) : type_(Type::Integer), integer_(value) {}   // NOLINT
    Variant(double value) : type_(Type::Float), float_(value) {}    // NOLINT
    Variant(float value) : type_(Type::Float), float_(value) {}     // NOLINT
    Variant(const char* text) : type_(Type::Text), text_(text) {}   // NOLINT
    Variant(std::string text) : type_(Type::Text), text_(std::move(text)) {}  // NOLINT
    Variant(std::string_view text) : type_(Type::Text), text_(text) {}        // NOLINT
    Variant(VariantMap map) : type_(Type::Map), map_(std::move(map)) {}       // NOLINT
    Variant(VariantVector vector) : type_(Type::Vector), vector_(std::move(vector)) {}  // NOLINT

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() { destroy(); }

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::None; }
    bool isMap() const { return type_ == Type::Map; }
    bool isVector() const { return type_ == Type::Vector; }
    bool isText() const { return type_ == Type::Text; }

    bool asBool() const;
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    std::string asString() const;

    const VariantMap& asMap() const;
    VariantMap& asMap();
    const VariantVector& asVector() const;
    VariantVector& asVector();

    // A short description for log lines: the text of a scalar, or the kind and size of a container
    // ("map(3)", "vector(1001)").
    std::string describe() const;

    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

    // The shared none value that lookups return for absent entries.
    static const Variant& none();

private:
    void destroy() noexcept;
    void copyFrom(const Variant& other);
    void moveFrom(Variant&& other) noexcept;

    Type type_;
    union {
        bool boolean_;
        int64_t integer_;
        double float_;
        std::string text_;
        VariantMap map_;
        VariantVector vector_;
    };
};

inline size_t VariantMap::size() const { return entries_.size(); }
inline bool VariantMap::empty() const { return entries_.empty(); }
inline void VariantMap::clear() { entries_.clear(); }
inline void VariantMap::reserve(size_t count) { entries_.reserve(count); }
inline VariantMap::iterator VariantMap::begin() { return entries_.begin(); }
inline VariantMap::iterator VariantMap::end() { return entries_.end(); }
inline VariantMap::const_iterator VariantMap::begin() const { return entries_.begin(); }
inline VariantMap::const_iterator VariantMap::end() const { return entries_.end(); }

// Kind names as log lines and dumps print them: "none", "boolean", "integer", "float", "text", "map", "vector".
const char* typeName(Variant::Type type);

}  // namespace engine
