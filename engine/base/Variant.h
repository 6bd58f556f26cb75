#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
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
//   ----------+---------------------+---------------------------+--------------------+---------------------
//   none      | false               | 0                         | 0                  | ""
//   boolean   | itself              | 1 / 0                     | 1 / 0              | "true" / "false"
//   integer   | != 0                | itself (asInt saturates)  | itself             | decimal, e.g. "-12"
//   float     | != 0                | truncated toward zero,    | itself             | shortest text that
//             |                     | saturating                |                    | reads back equal:
//             |                     |                           |                    | "0.5", "3"
//   text      | false for "", "0"   | leading decimal integer   | leading decimal    | itself
//             | and "false", else   | after spaces ("12" → 12,  | number ("2.5x" →   |
//             | true                | "12ab" → 12, "ab" → 0)    | 2.5, "ab" → 0)     |
//   map       | false               | 0                         | 0                  | ""
//   vector    | false               | 0                         | 0                  | ""
//
// asStringView: the stored text itself, without a copy, for text; "" for every other kind (no conversion:
// integer 12 gives "", not "12"). The view lives as long as the value is neither changed nor destroyed.
//
// asMap / asVector on a value of another kind: the const forms give an empty container; the non-const forms
// first turn the value into an empty container of that kind, so records can be filled in place.
//
// Equality is by kind and value: integer 1 and float 1.0 and text "1" are three different values.
//
// Text of up to kInlineText bytes sits inside the value; longer text lives in one immutable heap block with
// an atomic reference count that copies share, so copying a value never allocates for its text. No operation
// changes text in place (assignment replaces it), which is what makes the sharing safe, across threads too.
class Variant {
public:
    enum class Type : uint8_t { None, Boolean, Integer, Float, Text, Map, Vector };

    Variant() : integer_(0), type_(Type::None) {}
    Variant(bool value) : boolean_(value), type_(Type::Boolean) {}         // NOLINT: implicit by design
    Variant(int value) : integer_(value), type_(Type::Integer) {}          // NOLINT
    Variant(long value) : integer_(value), type_(Type::Integer) {}         // NOLINT
    Variant(long long value) : integer_(value), type_(Type::Integer) {}    // NOLINT
    Variant(unsigned value) : integer_(value), type_(Type::Integer) {}     // NOLINT
    Variant(double value) : float_(value), type_(Type::Float) {}           // NOLINT
    Variant(float value) : float_(value), type_(Type::Float) {}            // NOLINT
    Variant(const char* text) : Variant(std::string_view(text)) {}         // NOLINT
    Variant(const std::string& text) : Variant(std::string_view(text)) {}  // NOLINT
    Variant(std::string_view text) : type_(Type::Text) {                   // NOLINT
        if (text.size() <= kInlineText) {
            std::memcpy(inline_, text.data(), text.size());
            size_ = static_cast<uint8_t>(text.size());
        } else {
            shareText(text);
        }
    }
    Variant(VariantMap map) : map_(std::move(map)), type_(Type::Map), size_(kHeap) {}  // NOLINT
    Variant(VariantVector vector)
        : vector_(std::move(vector)), type_(Type::Vector), size_(kHeap) {}  // NOLINT

    Variant(const Variant& other) : type_(other.type_), size_(other.size_) {
        if (other.ownsHeap())
            copyHeap(other);
        else
            copyBytes(other);
    }
    Variant(Variant&& other) noexcept : type_(other.type_), size_(other.size_) { moveBody(other); }
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() {
        if (ownsHeap()) destroyHeap();
    }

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
    std::string_view asStringView() const { return type_ == Type::Text ? text() : std::string_view(); }

    const VariantMap& asMap() const { return type_ == Type::Map ? map_ : emptyMap(); }
    VariantMap& asMap();
    const VariantVector& asVector() const { return type_ == Type::Vector ? vector_ : emptyVector(); }
    VariantVector& asVector();

    // A short description for log lines: the text of a scalar, or the kind and size of a container
    // ("map(3)", "vector(1001)").
    std::string describe() const;

    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

    // The shared none value that lookups return for absent entries.
    static const Variant& none();

    // Longest text kept inside the value.
    static constexpr size_t kInlineText = 32;

private:
    // A long text: the number of values sharing it and its length, followed by its bytes.
    struct SharedText {
        std::atomic<size_t> refs;
        size_t size;
        const char* data() const { return reinterpret_cast<const char*>(this + 1); }
    };
    // size_ of a value that owns a heap part: shared text, map or vector.
    static constexpr uint8_t kHeap = 0xFF;

    static const VariantMap& emptyMap();
    static const VariantVector& emptyVector();
    // One byte decides, rather than type_ and size_ together: a load spanning both bytes just after they were
    // stored apart cannot be forwarded from the stores and stalls every short-lived value.
    bool ownsHeap() const { return size_ == kHeap; }
    std::string_view text() const {
        return size_ == kHeap ? std::string_view(shared_->data(), shared_->size)
                              : std::string_view(inline_, size_);
    }
    // Stores text longer than kInlineText in a new shared block.
    void shareText(std::string_view text);
    // Scalars and inline text: the bytes are the value.
    void copyBytes(const Variant& other) { std::memcpy(inline_, other.inline_, kInlineText); }
    // Shared text, map or vector; type_ is already other's.
    void copyHeap(const Variant& other);
    // Takes other's shared text, map or vector, leaving other's storage empty; type_ is already other's.
    void moveHeap(Variant& other) noexcept;
    // Takes other's value into this, whose type_ and size_ are already other's, and leaves other none.
    void moveBody(Variant& other) noexcept {
        if (other.ownsHeap())
            moveHeap(other);
        else
            copyBytes(other);
        other.type_ = Type::None;
        other.size_ = 0;
    }
    void destroyHeap() noexcept;
    // Ends the current value and leaves none.
    void reset() noexcept;

    union {
        bool boolean_;
        int64_t integer_;
        double float_;
        char inline_[kInlineText];
        SharedText* shared_;
        VariantMap map_;
        VariantVector vector_;
    };
    Type type_;
    uint8_t size_ = 0;  // the length of inline text, kHeap, or 0 for the other scalars
};

static_assert(sizeof(Variant) <= 40, "a variant stays small: catalogues hold tens of thousands of them");

inline Variant* VariantMap::find(std::string_view key) {
    for (auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}
inline const Variant* VariantMap::find(std::string_view key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}
inline const Variant& VariantMap::get(std::string_view key) const {
    const Variant* found = find(key);
    return found ? *found : Variant::none();
}
inline void VariantMap::appendUnique(std::string key, Variant value) {
    entries_.emplace_back(std::move(key), std::move(value));
}
inline size_t VariantMap::size() const {
    return entries_.size();
}
inline bool VariantMap::empty() const {
    return entries_.empty();
}
inline void VariantMap::clear() {
    entries_.clear();
}
inline void VariantMap::reserve(size_t count) {
    entries_.reserve(count);
}
inline VariantMap::iterator VariantMap::begin() {
    return entries_.begin();
}
inline VariantMap::iterator VariantMap::end() {
    return entries_.end();
}
inline VariantMap::const_iterator VariantMap::begin() const {
    return entries_.begin();
}
inline VariantMap::const_iterator VariantMap::end() const {
    return entries_.end();
}

// Kind names as log lines and dumps print them: "none", "boolean", "integer", "float", "text", "map",
// "vector".
const char* typeName(Variant::Type type);

}  // namespace engine
