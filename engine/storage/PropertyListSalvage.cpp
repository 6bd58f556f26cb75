// Reading what is left of a damaged property list: the writer puts one element on a line and each level one
// tab deeper, so the lines of one entry are the line at the entry's depth and the deeper lines after it. Each
// entry is read on its own; damage (a cut, a flipped bit, a torn line) spoils only the entries whose lines it
// touches.
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/storage/PropertyList.h"

namespace engine::plist {

namespace {

struct Line {
    size_t depth;
    std::string_view text;  // without the indentation and the line end
};

std::vector<Line> splitLines(std::string_view xml) {
    std::vector<Line> lines;
    size_t at = 0;
    while (at < xml.size()) {
        size_t end = xml.find('\n', at);
        if (end == std::string_view::npos) end = xml.size();
        std::string_view line = xml.substr(at, end - at);
        size_t depth = 0;
        while (depth < line.size() && line[depth] == '\t')
            ++depth;
        line.remove_prefix(depth);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        lines.push_back({depth, line});
        at = end + 1;
    }
    return lines;
}

// The lines of one entry: [begin, end).
struct Span {
    size_t begin;
    size_t end;
};

// The entries of a container whose children stand at depth, within [begin, end).
std::vector<Span> entriesOf(const std::vector<Line>& lines, size_t begin, size_t end, size_t depth) {
    std::vector<Span> entries;
    size_t at = begin;
    while (at < end) {
        size_t next = at + 1;
        while (next < end && lines[next].depth > depth)
            ++next;
        // A container's closing line stands at the depth of its opening line.
        if (next < end && lines[next].depth == depth && lines[next].text.substr(0, 2) == "</" &&
            lines[at].text.substr(0, 2) != "</")
            ++next;
        entries.push_back({at, next});
        at = next;
    }
    return entries;
}

class Salvager {
public:
    explicit Salvager(const std::vector<Line>& lines) : lines_(lines) {}

    // The value of the entry at span, whose first line stands at depth; none when nothing of it reads.
    Variant value(Span span, size_t depth) {
        Variant whole = read(span);
        if (!whole.isNull()) return whole;
        const std::string_view open = lines_[span.begin].text;
        if (open != "<dict>" && open != "<array>") return Variant();
        // A container's closing line is the last at its depth; a cut file may have lost it.
        size_t end = span.end;
        if (end > span.begin + 1 && lines_[end - 1].depth == depth &&
            lines_[end - 1].text.substr(0, 2) == "</")
            --end;
        const std::vector<Span> entries = entriesOf(lines_, span.begin + 1, end, depth + 1);
        return open == "<dict>" ? Variant(dict(entries, depth + 1)) : Variant(array(entries, depth + 1));
    }

    size_t lost() const { return lost_; }

private:
    Variant read(Span span) {
        std::string text = "<plist>";
        for (size_t i = span.begin; i < span.end; ++i)
            text.append(lines_[i].text).push_back('\n');
        text += "</plist>";
        return parseFragment(text);
    }

    VariantMap dict(const std::vector<Span>& entries, size_t depth) {
        VariantMap map;
        for (size_t i = 0; i < entries.size(); ++i) {
            // A key is one line of its own; what follows it is its value.
            const Span keySpan = entries[i];
            const std::string_view keyLine = lines_[keySpan.begin].text;
            const bool isKey = keySpan.end == keySpan.begin + 1 && keyLine.substr(0, 5) == "<key>";
            const Variant key = isKey ? keyOf(keyLine) : Variant();
            if (key.isNull() || i + 1 >= entries.size()) {
                ++lost_;
                continue;
            }
            Variant entry = value(entries[++i], depth);
            if (entry.isNull() || map.find(key.asString())) {
                ++lost_;
                continue;
            }
            map.appendUnique(key.asString(), std::move(entry));
        }
        return map;
    }

    VariantVector array(const std::vector<Span>& entries, size_t depth) {
        VariantVector vector;
        for (const Span& span : entries) {
            // An element that does not read stays as a none value: the others keep their places.
            Variant element = value(span, depth);
            if (element.isNull()) ++lost_;
            vector.push_back(std::move(element));
        }
        return vector;
    }

    static Variant keyOf(std::string_view keyLine) {
        std::string text = "<plist><dict>";
        text.append(keyLine);
        text += "<true/></dict></plist>";
        const Variant map = parseFragment(text);
        if (!map.isMap() || map.asMap().size() != 1) return Variant();
        return Variant(map.asMap().begin()->first);
    }

    const std::vector<Line>& lines_;
    size_t lost_ = 0;
};

}  // namespace

Variant salvage(std::string_view xml, size_t& lost) {
    lost = 0;
    const std::vector<Line> lines = splitLines(xml);
    size_t root = 0;
    const auto isRoot = [](std::string_view text) {
        return text == "<dict>" || text == "<array>" || text == "<dict/>" || text == "<array/>";
    };
    while (root < lines.size() && !isRoot(lines[root].text))
        ++root;
    if (root == lines.size()) return Variant();
    // The root and what follows it, without the document's closing line.
    size_t end = lines.size();
    while (end > root + 1 && (lines[end - 1].text.empty() || lines[end - 1].text == "</plist>"))
        --end;
    Salvager salvager(lines);
    Variant tree = salvager.value({root, end}, lines[root].depth);
    lost = salvager.lost();
    return tree;
}

Variant salvageFile(const std::string& path, size_t& lost) {
    lost = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Variant();
    std::stringstream text;
    text << in.rdbuf();
    return salvage(text.str(), lost);
}

}  // namespace engine::plist
