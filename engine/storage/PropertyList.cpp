#include "engine/storage/PropertyList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <unordered_set>
#include <utility>

#include "engine/base/FloatText.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine::plist {

namespace {

// Whitespace-only strings survive (ws_pcdata_single); text is kept in its element instead of a child node
// (embed_pcdata), which halves the nodes pugixml allocates. Escapes and line ends are decoded as XML asks.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                                   pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

// Deeper documents are refused so that hostile input cannot exhaust the stack of the recursive reader.
constexpr int kMaxDepth = 256;

// Dictionaries with more pairs than this find duplicate keys through a hash set instead of a linear scan.
constexpr size_t kLinearKeyLimit = 16;

std::string_view trimmed(std::string_view text) {
    const char* spaces = " \t\n\r";
    size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

enum class Kind : uint8_t { Dict, Array, String, Integer, Real, True, False, Date, Data, Key, Unknown };

// True when text is exactly literal. The bytes of literal, its terminator included, are compared in order up
// to the first difference, so text is never read past its end; the fold unrolls the comparisons.
template <size_t N, size_t... I>
bool equalsAt(const char* text, const char (&literal)[N], std::index_sequence<I...>) {
    return ((text[I] == literal[I]) && ...);
}

template <size_t N>
bool equals(const char* text, const char (&literal)[N]) {
    return equalsAt(text, literal, std::make_index_sequence<N>());
}

// Element names are classified once per node: the first letter, then at most three short comparisons.
Kind kindOf(const char* name) {
    const char* rest = name + 1;
    switch (name[0]) {
        case 'a':
            return equals(rest, "rray") ? Kind::Array : Kind::Unknown;
        case 'd':
            return equals(rest, "ict")   ? Kind::Dict
                   : equals(rest, "ate") ? Kind::Date
                   : equals(rest, "ata") ? Kind::Data
                                         : Kind::Unknown;
        case 'f':
            return equals(rest, "alse") ? Kind::False : Kind::Unknown;
        case 'i':
            return equals(rest, "nteger") ? Kind::Integer : Kind::Unknown;
        case 'k':
            return equals(rest, "ey") ? Kind::Key : Kind::Unknown;
        case 'r':
            return equals(rest, "eal") ? Kind::Real : Kind::Unknown;
        case 's':
            return equals(rest, "tring") ? Kind::String : Kind::Unknown;
        case 't':
            return equals(rest, "rue") ? Kind::True : Kind::Unknown;
        default:
            return Kind::Unknown;
    }
}

bool isValue(Kind kind) {
    return kind != Kind::Key && kind != Kind::Unknown;
}

// Turns one document into a variant tree; the first fault stops the walk and is kept in error_.
class TreeReader {
public:
    TreeReader(std::string_view source, BadValues badValues) : source_(source), badValues_(badValues) {}

    // Reads the value element node, whose kind is a value kind, into out (a none value).
    bool read(pugi::xml_node node, Kind kind, Variant& out, int depth);
    const std::string& error() const { return error_; }

private:
    struct Child {
        pugi::xml_node node;
        Kind kind;
    };

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    void warnUnknown(pugi::xml_node node) {
        log(LogLevel::Warning, "warning! plist: skipped unknown element <%s> in %.*s", node.name(),
            static_cast<int>(source_.size()), source_.data());
    }
    size_t gatherChildren(pugi::xml_node parent);
    bool readDict(pugi::xml_node node, VariantMap& map, int depth);
    bool readArray(pugi::xml_node node, VariantVector& vector, int depth);
    Variant readScalar(pugi::xml_node node, Kind kind);
    std::string_view textOf(pugi::xml_node node, std::string& joined);
    Variant readInteger(pugi::xml_node node);
    Variant readReal(pugi::xml_node node);

    // Leaves out the root entry whose value failed, with its log line.
    void skipRootEntry(const std::string& key);

    std::string_view source_;
    BadValues badValues_;
    std::string error_;
    // Where the text of an element in several runs is joined: one for keys, one for values, so that a key
    // stays valid while its value is read.
    std::string keyRuns_;
    std::string valueRuns_;
    // The element children of the containers being read, innermost last: each container walks its children
    // once and learns their count before it allocates.
    std::vector<Child> children_;
};

bool TreeReader::read(pugi::xml_node node, Kind kind, Variant& out, int depth) {
    if (kind != Kind::Dict && kind != Kind::Array) {
        out = readScalar(node, kind);
        return error_.empty();
    }
    if (depth >= kMaxDepth) return fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    return kind == Kind::Dict ? readDict(node, out.asMap(), depth + 1)
                              : readArray(node, out.asVector(), depth + 1);
}

size_t TreeReader::gatherChildren(pugi::xml_node parent) {
    const size_t first = children_.size();
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        const char* name = child.name();
        if (*name) children_.push_back({child, kindOf(name)});  // text and CDATA nodes have no name
    }
    return first;
}

bool TreeReader::readDict(pugi::xml_node node, VariantMap& map, int depth) {
    const size_t first = gatherChildren(node);
    const size_t end = children_.size();
    map.reserve((end - first) / 2);
    // A repeated key keeps its first place and takes the last value, as plistlib reads it.
    std::unordered_set<std::string> seen;
    const bool hashKeys = (end - first) / 2 > kLinearKeyLimit;
    bool ok = true;
    for (size_t i = first; ok && i < end;) {
        const Child keyChild = children_[i++];
        if (keyChild.kind != Kind::Key) {
            if (isValue(keyChild.kind)) {
                ok = fail(std::string("<") + keyChild.node.name() + "> without a <key> in <dict>");
                break;
            }
            warnUnknown(keyChild.node);
            continue;
        }
        const std::string_view key = textOf(keyChild.node, keyRuns_);
        if (i == end || children_[i].kind == Kind::Key) {
            ok = fail("<key>" + std::string(key) + "</key> without a value");
            break;
        }
        const Child valueChild = children_[i++];
        if (valueChild.kind == Kind::Unknown) {
            warnUnknown(valueChild.node);
            continue;
        }
        bool repeated = hashKeys ? !seen.emplace(key).second : map.contains(key);
        if (depth == 1 && badValues_ == BadValues::SkipRootEntries) {
            // Read on its own, so that a failure leaves the entries before it as they are.
            const std::string ownKey(key);
            Variant value;
            if (read(valueChild.node, valueChild.kind, value, depth))
                map[ownKey] = std::move(value);
            else
                skipRootEntry(ownKey);
        } else if (repeated) {
            // Found before the value is read: reading a container reuses keyRuns_.
            Variant* slot = map.find(key);
            Variant value;
            ok = read(valueChild.node, valueChild.kind, value, depth);
            *slot = std::move(value);
        } else if (valueChild.kind == Kind::Dict || valueChild.kind == Kind::Array) {
            map.appendUnique(std::string(key), Variant());
            ok = read(valueChild.node, valueChild.kind, std::prev(map.end())->second, depth);
        } else {
            map.appendUnique(std::string(key), readScalar(valueChild.node, valueChild.kind));
            ok = error_.empty();
        }
    }
    children_.resize(first);
    return ok;
}

void TreeReader::skipRootEntry(const std::string& key) {
    log(LogLevel::Error, "error! plist: %.*s: skipped the value of key \"%s\": %s",
        static_cast<int>(source_.size()), source_.data(), key.c_str(), error_.c_str());
    // A repeated key keeps its earlier value, if any.
    error_.clear();
}

bool TreeReader::readArray(pugi::xml_node node, VariantVector& vector, int depth) {
    const size_t first = gatherChildren(node);
    const size_t end = children_.size();
    vector.reserve(end - first);
    bool ok = true;
    for (size_t i = first; ok && i < end; ++i) {
        const Child child = children_[i];
        if (child.kind == Kind::Key) {
            ok = fail("<key> inside <array>");
        } else if (child.kind == Kind::Unknown) {
            warnUnknown(child.node);
        } else if (child.kind == Kind::Dict || child.kind == Kind::Array) {
            ok = read(child.node, child.kind, vector.emplace_back(), depth);
        } else {
            vector.push_back(readScalar(child.node, child.kind));
            ok = error_.empty();
        }
    }
    children_.resize(first);
    return ok;
}

Variant TreeReader::readScalar(pugi::xml_node node, Kind kind) {
    switch (kind) {
        case Kind::String:
        case Kind::Date:
        case Kind::Data:
            return Variant(textOf(node, valueRuns_));
        case Kind::Integer:
            return readInteger(node);
        case Kind::Real:
            return readReal(node);
        case Kind::True:
            return Variant(true);
        case Kind::False:
            return Variant(false);
        default:
            fail(std::string("unexpected element <") + node.name() + ">");
            return Variant();
    }
}

std::string_view TreeReader::textOf(pugi::xml_node node, std::string& joined) {
    // The first run of text sits in the element itself, and usually it is the only one; CDATA sections and
    // text after a comment follow as children.
    if (!node.first_child()) return node.value();
    joined.assign(node.value());
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            joined.append(child.value());
        else if (child.type() == pugi::node_element)
            warnUnknown(child);
    }
    return joined;
}

Variant TreeReader::readInteger(pugi::xml_node node) {
    const std::string_view raw = textOf(node, valueRuns_);
    std::string_view text = trimmed(raw);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || magnitude > limit) {
        fail("bad <integer> \"" + std::string(raw) + "\"");
        return Variant();
    }
    return Variant(static_cast<long long>(negative ? 0 - magnitude : magnitude));
}

Variant TreeReader::readReal(pugi::xml_node node) {
    const std::string_view raw = textOf(node, valueRuns_);
    std::string_view text = trimmed(raw);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = parseDouble(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        fail("bad <real> \"" + std::string(raw) + "\"");
        return Variant();
    }
    return Variant(value);
}

// The tree of a parsed document, or none with the one log line.
Variant treeFrom(const pugi::xml_document& document, const pugi::xml_parse_result& parsed,
                 std::string_view source, BadValues badValues, bool quiet = false) {
    auto failure = [&](const std::string& reason) {
        if (!quiet)
            log(LogLevel::Error, "error! plist: cannot read %.*s: %s", static_cast<int>(source.size()),
                source.data(), reason.c_str());
        return Variant();
    };
    if (!parsed)
        return failure(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
    pugi::xml_node root = document.document_element();
    pugi::xml_node valueNode = root;
    if (std::strcmp(root.name(), "plist") == 0) {
        valueNode = root.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; });
        if (!valueNode) return failure("<plist> holds no value");
    }
    Kind kind = kindOf(valueNode.name());
    if (!isValue(kind))
        return failure(std::string("<") + valueNode.name() + "> is not a property-list value");
    TreeReader reader(source, badValues);
    Variant tree;
    if (!reader.read(valueNode, kind, tree, 0)) return failure(reader.error());
    return tree;
}

// ---- Writing

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kFooter = "</plist>\n";

// Bytes that cannot stand as themselves in element text: the markup characters and the controls other than
// tab and line feed; bytes from 0x80 on are checked as UTF-8.
constexpr auto kNeedsEscape = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[c] = c != '\t' && c != '\n';
    for (int c = 0x80; c < 0x100; ++c)
        table[c] = true;
    table['&'] = table['<'] = table['>'] = true;
    return table;
}();

// The length of the well-formed UTF-8 sequence that starts at text[at], 0 when none does (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate, a code point past U+10FFFF).
size_t utf8SequenceAt(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// Markup characters and controls as references; bytes that are not UTF-8 (a flipped bit in a word) as
// U+FFFD, so that the file stays a well-formed document every reader accepts.
void appendEscaped(std::string& out, std::string_view text) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!kNeedsEscape[c]) continue;
        if (c >= 0x80) {
            if (const size_t length = utf8SequenceAt(text, i)) {
                i += length - 1;
                continue;
            }
            out.append(text.data() + start, i - start);
            out.append("\xEF\xBF\xBD");
            start = i + 1;
            continue;
        }
        out.append(text.data() + start, i - start);
        if (c == '&') {
            out.append("&amp;");
        } else if (c == '<') {
            out.append("&lt;");
        } else if (c == '>') {
            out.append("&gt;");
        } else {
            // A carriage return as a reference survives the line-end normalisation of XML readers; the other
            // control characters have no XML 1.0 form at all and are kept the same way for our own reader.
            char numeric[8];
            std::snprintf(numeric, sizeof numeric, "&#%u;", c);
            out.append(numeric);
        }
        start = i + 1;
    }
    out.append(text.data() + start, text.size() - start);
}

void appendIndent(std::string& out, int indent) {
    static constexpr std::string_view kTabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    for (size_t left = static_cast<size_t>(indent); left > 0;) {
        size_t step = std::min(left, kTabs.size());
        out.append(kTabs.data(), step);
        left -= step;
    }
}

// One text element per line; open is "<tag>" and close "</tag>\n".
void appendElement(std::string& out, int indent, std::string_view open, std::string_view close,
                   std::string_view text) {
    appendIndent(out, indent);
    out.append(open);
    appendEscaped(out, text);
    out.append(close);
}

void appendReal(std::string& out, int indent, double value) {
    char buffer[32];
    char* end = formatShortest(buffer, buffer + sizeof buffer - 2, value).ptr;
    // "3.0" rather than "3", as plistlib writes an integral real.
    if (std::string_view(buffer, static_cast<size_t>(end - buffer)).find_first_not_of("-0123456789") ==
        std::string_view::npos) {
        *end++ = '.';
        *end++ = '0';
    }
    appendElement(out, indent, "<real>", "</real>\n",
                  std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

void appendValue(std::string& out, int indent, const Variant& value);

void appendMap(std::string& out, int indent, const VariantMap& map) {
    appendIndent(out, indent);
    if (map.empty()) {
        out.append("<dict/>\n");
        return;
    }
    out.append("<dict>\n");
    for (const auto& [key, child] : map) {
        appendElement(out, indent + 1, "<key>", "</key>\n", key);
        appendValue(out, indent + 1, child);
    }
    appendIndent(out, indent);
    out.append("</dict>\n");
}

void appendVector(std::string& out, int indent, const VariantVector& vector) {
    appendIndent(out, indent);
    if (vector.empty()) {
        out.append("<array/>\n");
        return;
    }
    out.append("<array>\n");
    for (const Variant& child : vector)
        appendValue(out, indent + 1, child);
    appendIndent(out, indent);
    out.append("</array>\n");
}

void appendValue(std::string& out, int indent, const Variant& value) {
    switch (value.getType()) {
        case Variant::Type::Map:
            appendMap(out, indent, value.asMap());
            return;
        case Variant::Type::Vector:
            appendVector(out, indent, value.asVector());
            return;
        case Variant::Type::Boolean:
            appendIndent(out, indent);
            out.append(value.asBool() ? "<true/>\n" : "<false/>\n");
            return;
        case Variant::Type::Integer: {
            char buffer[24];
            char* end = std::to_chars(buffer, buffer + sizeof buffer, value.asInt64()).ptr;
            appendElement(out, indent, "<integer>", "</integer>\n",
                          std::string_view(buffer, static_cast<size_t>(end - buffer)));
            return;
        }
        case Variant::Type::Float:
            appendReal(out, indent, value.asDouble());
            return;
        // A none value (a record key added but never set) has no property-list form; it is written as the
        // empty text, which every conversion reads the same as none.
        case Variant::Type::None:
        case Variant::Type::Text:
            appendElement(out, indent, "<string>", "</string>\n", value.asStringView());
            return;
    }
}

// The document's length when no text needs escaping (the usual case), so that it is built in one allocation:
// growing a string of some hundred kilobytes by doubling copies it again and again and, with glibc, can hand
// the same pages back to the kernel and fault them in again on every save.
size_t lengthOf(const Variant& value, size_t indent);

size_t lengthOf(const VariantMap& map, size_t indent) {
    if (map.empty()) return indent + 8;  // <dict/>
    size_t length = 2 * indent + 15;     // <dict> and </dict>
    for (const auto& [key, child] : map)
        length += indent + 1 + 12 + key.size() + lengthOf(child, indent + 1);  // <key> and </key>
    return length;
}

size_t lengthOf(const VariantVector& vector, size_t indent) {
    if (vector.empty()) return indent + 9;  // <array/>
    size_t length = 2 * indent + 17;        // <array> and </array>
    for (const Variant& child : vector)
        length += lengthOf(child, indent + 1);
    return length;
}

size_t lengthOf(const Variant& value, size_t indent) {
    switch (value.getType()) {
        case Variant::Type::Map:
            return lengthOf(value.asMap(), indent);
        case Variant::Type::Vector:
            return lengthOf(value.asVector(), indent);
        case Variant::Type::Boolean:
            return indent + 9;
        case Variant::Type::Integer:
            return indent + 20 + 20;  // the tags and at most 20 characters
        case Variant::Type::Float:
            return indent + 14 + 26;
        case Variant::Type::None:
        case Variant::Type::Text:
            break;
    }
    return indent + 18 + value.asStringView().size();
}

template <typename Root, void (*appendRoot)(std::string&, int, const Root&)>
std::string document(const Root& root) {
    std::string out;
    out.reserve(kHeader.size() + lengthOf(root, 0) + kFooter.size());
    out.append(kHeader);
    appendRoot(out, 0, root);
    out.append(kFooter);
    return out;
}

}  // namespace

Variant parse(std::string_view xml, std::string_view sourceName, BadValues badValues) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), kParseOptions);
    return treeFrom(document, parsed, sourceName, badValues);
}

Variant parseFragment(std::string_view xml) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), kParseOptions);
    return treeFrom(document, parsed, "<fragment>", BadValues::FailDocument, true);
}

Variant readFile(const std::string& path, BadValues badValues) {
    auto failure = [&](const char* reason) {
        log(LogLevel::Error, "error! plist: cannot read %s: %s", path.c_str(), reason);
        return Variant();
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failure(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failure("not a regular file");
    }
    // The buffer outlives the document: pugixml parses it in place and its nodes point into it.
    const size_t size = static_cast<size_t>(info.st_size);
    std::unique_ptr<char[]> buffer(new char[size]);  // left uninitialised: the read fills it
    size_t done = 0;
    int readError = 0;
    while (done < size) {
        ssize_t got = ::read(fd, buffer.get() + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) readError = errno;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    if (readError != 0) return failure(std::strerror(readError));
    if (done == 0) return failure("empty file");
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer_inplace(buffer.get(), done, kParseOptions);
    return treeFrom(document, parsed, path, badValues);
}

std::string serialize(const Variant& root) {
    return document<Variant, appendValue>(root);
}
std::string serialize(const VariantMap& root) {
    return document<VariantMap, appendMap>(root);
}
std::string serialize(const VariantVector& root) {
    return document<VariantVector, appendVector>(root);
}

bool writeFile(const std::string& path, const Variant& root) {
    return writeFileAtomically(path, serialize(root));
}
bool writeFile(const std::string& path, const VariantMap& root) {
    return writeFileAtomically(path, serialize(root));
}
bool writeFile(const std::string& path, const VariantVector& root) {
    return writeFileAtomically(path, serialize(root));
}

}  // namespace engine::plist
