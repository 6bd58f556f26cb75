/*
 * Implements a tagged value that holds a scalar, a text or a container, and the insertion-ordered
 * map built from such values. The single byte size_ steers storage: kHeap means the union holds
 * something that must be copied, moved and destroyed by kind, and other values mean plain bytes
 * that can be copied as they are. Constructors set type_ and size_ before copyHeap or moveHeap
 * fills the union, and both assignments build a temporary before they reset the target.
 * Conversions switch on the stored kind and fall back to zero, false or an empty result instead of
 * failing.
 */
#include "engine/base/Variant.h"

#include "engine/base/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace engine {

// ---- VariantMap

VariantMap::VariantMap(std::initializer_list<Entry> entries) {
    // The count is an upper bound, because set replaces repeated keys: {a:1, b:2, a:3} ends as
    // a:3, b:2, with a still in first place.
    entries_.reserve(entries.size());
    for (const auto& entry : entries)
        set(entry.first, entry.second);
}

// The returned reference points into entries_, so a later insertion that reallocates, or an erase
// before it, leaves it dangling. Use it before touching the map again.
Variant& VariantMap::operator[](std::string_view key) {
    if (Variant* found = find(key)) return *found;
    entries_.emplace_back(std::string(key), Variant());
    return entries_.back().second;
}

void VariantMap::set(std::string_view key, Variant value) {
    (*this)[key] = std::move(value);
}

bool VariantMap::erase(std::string_view key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    // Later entries shift down by one, which keeps the insertion order but invalidates references
    // and iterators from this position on.
    entries_.erase(it);
    return true;
}

bool VariantMap::operator==(const VariantMap& other) const {
    // With equal sizes and unique keys, checking one direction is enough: {a, b} against {a, c}
    // already fails at b. A duplicate key let in through appendUnique would break this reasoning.
    if (size() != other.size()) return false;
    for (const auto& entry : entries_) {
        const Variant* theirs = other.find(entry.first);
        if (!theirs || *theirs != entry.second) return false;
    }
    return true;
}

// ---- Variant: lifetime

void Variant::shareText(std::string_view text) {
    // One allocation holds the header and then the bytes, which is where SharedText::data() looks
    // for them. No terminator is stored, so readers must use the recorded size.
    void* block = ::operator new(sizeof(SharedText) + text.size());
    shared_ = new (block) SharedText{{1}, text.size()};
    std::memcpy(static_cast<char*>(block) + sizeof(SharedText), text.data(), text.size());
    // From here text() reads through shared_ instead of inline_, and the destructor gives up the
    // reference.
    size_ = kHeap;
}

void Variant::copyHeap(const Variant& other) {
    switch (other.type_) {
        case Type::Text:
            shared_ = other.shared_;
            // Taking a reference needs no ordering: whoever handed us other already sees the block's bytes.
            shared_->refs.fetch_add(1, std::memory_order_relaxed);
            break;
        case Type::Map:
            // No map lives in the union yet, so one is constructed in place; assigning to map_
            // would treat raw bytes as a vector. Containers are copied entry by entry, while long
            // texts inside them still share their blocks.
            new (&map_) VariantMap(other.map_);
            break;
        case Type::Vector:
            new (&vector_) VariantVector(other.vector_);
            break;
        default:
            break;
    }
}

// Leaves other's type_ and size_ as they were. moveBody clears them right afterwards, and without
// that other's destructor would release the same storage again.
void Variant::moveHeap(Variant& other) noexcept {
    switch (other.type_) {
        case Type::Text:
            shared_ = other.shared_;
            break;  // the reference changes hands
        case Type::Map:
            new (&map_) VariantMap(std::move(other.map_));
            // A moved-from map is still a live object. It has to be ended here, because other will
            // be marked as none and its destructor will then skip the union.
            other.map_.~VariantMap();
            break;
        case Type::Vector:
            new (&vector_) VariantVector(std::move(other.vector_));
            other.vector_.~VariantVector();
            break;
        default:
            break;
    }
}

// Must run only when ownsHeap() is true, and once per value. It does not change the tags, so a
// value that lives on has to go through reset.
void Variant::destroyHeap() noexcept {
    switch (type_) {
        case Type::Text:
            // The last owner frees the block; acquire makes every other owner's use of it happen before.
            if (shared_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                shared_->~SharedText();
                ::operator delete(shared_);
            }
            break;
        case Type::Map:
            map_.~VariantMap();
            break;
        case Type::Vector:
            vector_.~VariantVector();
            break;
        default:
            break;
    }
}

void Variant::reset() noexcept {
    if (ownsHeap()) destroyHeap();
    type_ = Type::None;
    size_ = 0;
    integer_ = 0;
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        // Copying first covers a source stored inside this value, such as a child assigned to its
        // parent, which reset would destroy. It also leaves this value untouched if the copy
        // throws.
        Variant copy(other);
        reset();
        // The tags are read before moveBody, which sets them to none and 0 in the source.
        type_ = copy.type_;
        size_ = copy.size_;
        moveBody(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        // The source may live inside this value (assigning a child to its parent), so move it out first.
        Variant moved(std::move(other));
        reset();
        type_ = moved.type_;
        size_ = moved.size_;
        moveBody(moved);
    }
    return *this;
}

const Variant& Variant::none() {
    static const Variant value;
    return value;
}

// ---- Variant: conversions

namespace {

std::string_view trimLeft(std::string_view text) {
    size_t i = 0;
    // The spaces of the C locale, whatever locale the program runs in.
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    // The bound is tested before the character is read, so text made only of spaces ends as an
    // empty view.
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return text.substr(i);
}

int64_t leadingInteger(std::string_view text) {
    // The usual text, a level id or a counter: nothing but digits, too few to overflow.
    if (!text.empty() && text.size() <= 18) {
        // Eighteen nines stay below the int64_t maximum of about 9.22e18, so this loop needs no
        // overflow check. A nineteenth digit could exceed it and goes to from_chars.
        int64_t plain = 0;
        size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            plain = plain * 10 + (text[i] - '0');
        // A sign, a space or trailing text stops the loop early: "12ab" ends with i at 2, and the
        // general path below parses it again from the start.
        if (i == text.size()) return plain;
    }
    text = trimLeft(text);
    // from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves value unmodified when the number does not fit, so the bound is chosen from
    // the sign: twenty nines give the maximum, and the same with a minus gives the minimum.
    if (error == std::errc::result_out_of_range)
        return (!text.empty() && text.front() == '-') ? std::numeric_limits<int64_t>::min()
                                                      : std::numeric_limits<int64_t>::max();
    // Text without leading digits reports an error and gives 0. The end position is not checked,
    // which is why trailing characters are ignored.
    return error == std::errc() ? value : 0;
}

double leadingNumber(std::string_view text) {
    text = trimLeft(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = parseDouble(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0.0;
}

int64_t truncateToInt64(double value) {
    if (std::isnan(value)) return 0;
    // Casting a double outside the int64_t range is undefined, so the limits are tested first. The
    // literal is 2^63, one more than the maximum, which a double cannot represent exactly; hence
    // >= rather than >. In range, 2.9 becomes 2 and -2.9 becomes -2.
    if (value >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (value <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

std::string shortestText(double value) {
    char buffer[32];
    auto [end, error] = formatShortest(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

bool Variant::asBool() const {
    switch (type_) {
        case Type::Boolean:
            return boolean_;
        case Type::Integer:
            return integer_ != 0;
        case Type::Float:
            return float_ != 0.0;
        case Type::Text: {
            const std::string_view stored = text();
            // The comparison is exact, so "0.0", " 0" and "False" all count as true.
            return !(stored.empty() || stored == "0" || stored == "false");
        }
        default:
            return false;
    }
}

int64_t Variant::asInt64() const {
    switch (type_) {
        case Type::Boolean:
            return boolean_ ? 1 : 0;
        case Type::Integer:
            return integer_;
        case Type::Float:
            return truncateToInt64(float_);
        case Type::Text:
            // Text is parsed as a number only, so "true" gives 0 although the boolean true gives
            // 1.
            return leadingInteger(text());
        default:
            return 0;
    }
}

int Variant::asInt() const {
    int64_t value = asInt64();
    // Clamping keeps the sign of large values: with a 32-bit int, 3000000000 becomes 2147483647,
    // where a bare cast would give a negative number.
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double Variant::asDouble() const {
    switch (type_) {
        case Type::Boolean:
            return boolean_ ? 1.0 : 0.0;
        case Type::Integer:
            // Beyond 2^53 neighbouring integers share a double, so 9007199254740993 becomes
            // 9007199254740992.
            return static_cast<double>(integer_);
        case Type::Float:
            return float_;
        case Type::Text:
            return leadingNumber(text());
        default:
            return 0.0;
    }
}

std::string Variant::asString() const {
    switch (type_) {
        case Type::Boolean:
            return boolean_ ? "true" : "false";
        case Type::Integer:
            return std::to_string(integer_);
        case Type::Float:
            return shortestText(float_);
        case Type::Text:
            return std::string(text());
        default:
            return std::string();
    }
}

const VariantMap& Variant::emptyMap() {
    static const VariantMap empty;
    return empty;
}

VariantMap& Variant::asMap() {
    // Any other kind is discarded first, so integer 5 becomes an empty map. Overload resolution
    // picks this version on any non-const value, even for a mere read; go through a const
    // reference to look without converting.
    if (type_ != Type::Map) *this = VariantMap();
    return map_;
}

const VariantVector& Variant::emptyVector() {
    static const VariantVector empty;
    return empty;
}

VariantVector& Variant::asVector() {
    if (type_ != Type::Vector) *this = VariantVector();
    return vector_;
}

std::string Variant::describe() const {
    switch (type_) {
        case Type::Map:
            return "map(" + std::to_string(map_.size()) + ")";
        case Type::Vector:
            return "vector(" + std::to_string(vector_.size()) + ")";
        case Type::None:
            return "none";
        default:
            return asString();
    }
}

bool Variant::operator==(const Variant& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::None:
            return true;
        case Type::Boolean:
            return boolean_ == other.boolean_;
        case Type::Integer:
            return integer_ == other.integer_;
        case Type::Float:
            // A NaN is unequal to itself, so a value holding one, or a container with one inside,
            // does not equal its own copy.
            return float_ == other.float_;
        case Type::Text:
            // Compares the characters, so two separate blocks with the same text are equal.
            return text() == other.text();
        case Type::Map:
            return map_ == other.map_;
        case Type::Vector:
            return vector_ == other.vector_;
    }
    // Each kind returns above, and leaving out a default lets a compiler point out a kind added to
    // the enum but not handled here.
    return false;
}

const char* typeName(Variant::Type type) {
    switch (type) {
        case Variant::Type::None:
            return "none";
        case Variant::Type::Boolean:
            return "boolean";
        case Variant::Type::Integer:
            return "integer";
        case Variant::Type::Float:
            return "float";
        case Variant::Type::Text:
            return "text";
        case Variant::Type::Map:
            return "map";
        case Variant::Type::Vector:
            return "vector";
    }
    return "none";
}

}  // namespace engine
