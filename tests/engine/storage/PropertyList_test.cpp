/*
 * Checks that property lists survive the trip from Variant tree to XML and back, in memory through
 * serialize and parse and on disk through writeFile and readFile. Tables of named cases compare
 * the resulting trees, while a LogCapture around each case counts the messages it caused. Strict
 * parsing answers a broken document with a null Variant and one error line, and an unknown element
 * with a warning. Later tests cover salvage, which recovers the undamaged entries of a broken
 * document, and the replacement of bytes that are not UTF-8.
 */
#include "engine/storage/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/base/Log.h"
#include "tests/support/TempDir.h"

using engine::LogCapture;
using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;
namespace plist = engine::plist;

namespace {

// The line breaks around the body are whitespace that parsing must ignore between elements. An
// empty body gives a plist element with no value, which one of the broken cases uses.
std::string document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// depth arrays, each holding the next; the innermost is empty.
std::string nestedArrays(int depth) {
    // A depth of 2 gives <array><array></array></array>.
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<array>";
    for (int i = 0; i < depth; ++i)
        xml += "</array>";
    return xml;
}

// Binary mode keeps the bytes as given on every platform. The temporary stream closes at the end
// of the statement, so the file is complete before a test reads it.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct RoundTrip {
    const char* name;
    Variant root;
};

TEST(PropertyList, ValuesSurviveWritingAndReadingBack) {
    // The cases aim at what XML tends to lose. A bare carriage return would be read back as a line
    // feed, and XML 1.0 does not allow control characters such as \x01, so the writer has to
    // encode both in a form that parsing undoes. Whitespace-only strings must not be mistaken for
    // the gaps between elements.
    const RoundTrip cases[] = {
        {"chinese text", VariantMap{{"words", "一模一样,四面八方"}, {"成语", "mixed 中文 text"}}},
        {"integers", VariantVector{0, -1, 1001, std::numeric_limits<int64_t>::max(),
                                   std::numeric_limits<int64_t>::min()}},
        {"floats", VariantVector{0.1, -2.5, 3.0, 1e300, 5e-324, 1.0 / 3.0, -0.0,
                                 std::numeric_limits<double>::infinity()}},
        {"booleans", VariantMap{{"on", true}, {"off", false}}},
        {"nested",
         VariantMap{{"modes", VariantVector{VariantMap{{"levels", VariantVector{VariantMap{{"id", "0"}}}},
                                                       {"paths", "0,1/2,3"}},
                                            VariantVector{VariantVector{}, VariantMap{}}}},
                    {"empty", VariantMap{}}}},
        {"whitespace-only strings", VariantVector{" ", "\t", "\n\n", "  \t \n ", "", " padded "}},
        {"escaping", VariantMap{{"<key & more>", "<b>&amp;</b> ]]> \"quoted\" 'single'"}, {"lt", "<"}}},
        {"carriage return and control characters", VariantVector{"a\r\nb", "\r", "bell\x07", "\x01\x1f"}},
        {"long text, some of it escaped",
         VariantMap{{std::string(40, 'k'), std::string(300, 'x') + "名胜古迹"},
                    {"escapes beyond the estimate", std::string(500, '&') + std::string(100, '\r')}}},
        {"a text root", Variant("just text")},
        {"an empty map root", VariantMap{}},
    };
    testing_support::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(plist::parse(plist::serialize(c.root)), c.root);
        // Each case overwrites the same file, so this also covers replacing a longer document by a
        // shorter one.
        ASSERT_TRUE(plist::writeFile(dir.file("round.plist"), c.root));
        EXPECT_EQ(plist::readFile(dir.file("round.plist")), c.root);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}

TEST(PropertyList, NoneValuesAreWrittenAsEmptyText) {
    VariantMap record{{"id", "3"}};
    record["bFinished"];  // a key added without a value, as record lookups do
    Variant read = plist::parse(plist::serialize(record));
    // The null type does not survive: the key stays, but its value comes back as an empty string.
    EXPECT_EQ(read, Variant(VariantMap{{"id", "3"}, {"bFinished", ""}}));
}

struct Reading {
    const char* name;
    std::string xml;
    Variant expected;
};

TEST(PropertyList, ReadsWhatOtherWritersProduce) {
    // These inputs are spelled in ways a reader must accept though serialize need not produce
    // them. Text split by comments or CDATA is joined into one value, so 1<!-- x -->2 reads as
    // 12... which the map drops again, because the key ab occurs twice and the later dict replaces
    // it.
    const Reading cases[] = {
        {"date and data as text",
         document("<array><date>2024-05-01T08:00:00Z</date><data>\n\tAAEC\n\t</data></array>"),
         VariantVector{"2024-05-01T08:00:00Z", "\n\tAAEC\n\t"}},
        {"integers with spaces, signs and hex",
         document("<array><integer> 42\n</integer><integer>+7</integer><integer>0x1F</integer>"
                  "<integer>-12</integer></array>"),
         VariantVector{42, 7, 31, -12}},
        {"reals in other spellings",
         document("<array><real>1E3</real><real> -.5 </real><real>inf</real></array>"),
         VariantVector{1000.0, -0.5, std::numeric_limits<double>::infinity()}},
        {"CDATA, comments and character references",
         document("<array><string>x<![CDATA[<y>]]>z</string><string>a<!-- note -->b</string>"
                  "<string>&#x4E00;&#20108;&lt;</string></array>"),
         VariantVector{"x<y>z", "ab", "一二<"}},
        {"keys, texts and numbers in several runs",
         document("<dict><key>a<!-- x -->b</key><integer>1<!-- x -->2</integer><key>a<![CDATA[b]]></key>"
                  "<dict><key>c<!-- x -->d</key><string>e<![CDATA[f]]></string></dict></dict>"),
         VariantMap{{"ab", VariantMap{{"cd", "ef"}}}}},
        {"an empty string element", document("<array><string/><string></string></array>"),
         VariantVector{"", ""}},
        {"line ends normalised as XML asks", document("<string>a\r\nb\rc</string>"), Variant("a\nb\nc")},
        {"a repeated key keeps its place and takes the last value",
         document("<dict><key>a</key><integer>1</integer><key>b</key><true/><key>a</key><integer>2</"
                  "integer></dict>"),
         VariantMap{{"a", 2}, {"b", true}}},
        {"a document without the plist element", "<dict><key>k</key><string>v</string></dict>",
         VariantMap{{"k", "v"}}},
        {"a byte-order mark", "\xEF\xBB\xBF" + document("<string>bom</string>"), Variant("bom")},
        {"deep nesting within the limit", document(nestedArrays(200)),
         [] {
             // Starts as the innermost empty array; the 199 passes each wrap it once more, which
             // makes the 200 levels of nestedArrays(200).
             Variant value = VariantVector{};
             for (int i = 1; i < 200; ++i)
                 value = VariantVector{value};
             return value;
         }()},
        {"a large dictionary",
         [] {
             std::string body = "<dict>";
             // Forty entries share thirty keys, so k0 to k9 occur twice: k0 is first 0 and then
             // 30, while k10 stays 10.
             for (int i = 0; i < 40; ++i)
                 body +=
                     "<key>k" + std::to_string(i % 30) + "</key><integer>" + std::to_string(i) + "</integer>";
             return document(body + "</dict>");
         }(),
         [] {
             VariantMap map;
             // The same repeated assignments build the expected map, so the later value wins here
             // too.
             for (int i = 0; i < 40; ++i)
                 map.set("k" + std::to_string(i % 30), i);
             return Variant(map);
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(plist::parse(c.xml), c.expected);
        // Repeated keys, comments and unusual number spellings are accepted without a warning.
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(PropertyList, UnknownElementsAreSkippedWithOneWarningEach) {
    LogCapture log;
    Variant read =
        plist::parse(document("<dict><key>a</key><custom>1</custom><key>b</key><string>x</string><odd/>"
                              "<key>c</key><array><string>p</string><widget/><integer>2</integer></array>"
                              "</dict>"),
                     "unknown.plist");
    // A skipped value takes its key with it, so a is absent instead of null. In an array the
    // elements close up: 2 moves to index 1, where salvage would leave a null in the gap.
    EXPECT_EQ(read, Variant(VariantMap{{"b", "x"}, {"c", VariantVector{"p", 2}}}));
    // One line each for custom, odd and widget. The odd element stands where a key is due, and
    // skipping it must not upset the pairing of c with its array.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.countPrefix("warning!"), 3u);
    EXPECT_TRUE(log.contains("warning! plist: skipped unknown element <custom> in unknown.plist"));
}

struct Broken {
    const char* name;
    std::string xml;
};

TEST(PropertyList, BrokenDocumentsGiveNoneAndOneErrorLine) {
    // The two cases with NUL bytes pass an explicit length, since a plain literal would end at the
    // first NUL. The integer beyond 64 bits is one more than the largest int64_t. Nesting of 300
    // is refused while 200 is accepted above, so the depth limit lies between them.
    const Broken cases[] = {
        {"empty", ""},
        {"whitespace", "  \n\t"},
        {"not XML", "modes = 6"},
        {"binary property list", std::string("bplist00\xd1\x01\x02\x00", 12)},
        {"NUL bytes", std::string("\0\0\0\xff\xfe", 5)},
        {"unclosed elements", "<plist version=\"1.0\"><dict><key>a</key><string>b</string>"},
        {"mismatched tags", document("<dict></array>")},
        {"a key without a value", document("<dict><key>a</key></dict>")},
        {"two keys in a row", document("<dict><key>a</key><key>b</key><string>x</string></dict>")},
        {"a value without a key", document("<dict><string>a</string></dict>")},
        {"a key inside an array", document("<array><key>a</key></array>")},
        {"a bad integer", document("<integer>12x</integer>")},
        {"an empty integer", document("<integer/>")},
        {"an integer beyond 64 bits", document("<integer>9223372036854775808</integer>")},
        {"a bad real", document("<real>one</real>")},
        {"a plist element without a value", document("")},
        {"another root element", "<html><body/></html>"},
        {"nesting too deep", document(nestedArrays(300))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_TRUE(plist::parse(c.xml, "broken.plist").isNull());
        // One line per document, however many elements were open when the error was found.
        ASSERT_EQ(log.lines().size(), 1u);
        // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
        EXPECT_EQ(log.lines()[0].rfind("error! plist: cannot read broken.plist: ", 0), 0u) << log.lines()[0];
    }
}

TEST(PropertyList, EveryTruncationOfADocumentIsRefused) {
    const std::string whole = plist::serialize(VariantMap{
        {"modes",
         VariantVector{VariantMap{{"levels", VariantVector{VariantMap{{"id", "0"}, {"words", "一模一样"}}}},
                                  {"bBuy", true},
                                  {"try_times", 2}}}}});
    // Stops right after the closing tag, because a cut that removes just the trailing line break
    // leaves a complete document.
    const size_t end = whole.rfind("</plist>") + std::string("</plist>").size();
    // Runs from the empty document, cut 0, to one that lacks just the final angle bracket.
    for (size_t cut = 0; cut < end; ++cut) {
        SCOPED_TRACE(cut);
        LogCapture log;
        EXPECT_TRUE(plist::parse(std::string_view(whole).substr(0, cut)).isNull());
        EXPECT_EQ(log.countPrefix("error!"), 1u);
    }
}

TEST(PropertyList, FilesThatCannotBeReadGiveNoneAndOneErrorLineNamingThem) {
    testing_support::TempDir dir;
    writeBytes(dir.file("empty.plist"), "");
    // The first 60 bytes are the XML declaration with its line break (39) and the opening plist
    // tag (21), so the file ends before the dict starts.
    writeBytes(dir.file("truncated.plist"), document("<dict><key>a</key>").substr(0, 60));
    // The last path is the directory itself: it exists, yet it cannot be read as a file.
    const std::string paths[] = {dir.file("missing.plist"), dir.file("empty.plist"),
                                 dir.file("truncated.plist"), dir.str()};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_TRUE(plist::readFile(path).isNull());
        ASSERT_EQ(log.lines().size(), 1u);
        // The message must carry the path as it was passed in, so the log tells which file failed.
        EXPECT_EQ(log.lines()[0].rfind("error! plist: cannot read " + path + ": ", 0), 0u) << log.lines()[0];
    }
}

TEST(PropertyList, AFailedWriteReportsFalseWithOneLogLine) {
    testing_support::TempDir dir;
    LogCapture log;
    // The parent directory does not exist, and writeFile reports that instead of creating it.
    EXPECT_FALSE(plist::writeFile(dir.file("no-such-dir/settings.plist"), VariantMap{{"a", 1}}));
    EXPECT_EQ(log.countPrefix("error!"), 1u);
    // Together with the count above, this shows that the error is the sole line, with no extra
    // warning.
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace

namespace {

// Bytes that are not UTF-8 (a flipped bit in a word of the catalogue) are written as U+FFFD; well-formed
// text, Chinese and characters outside the BMP included, is written as it is.
TEST(PropertyList, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    // U+FFFD encoded in UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    // Each bad byte gets its own replacement, not each bad sequence. In the flipped lead byte case
    // E4 B8 80 is a whole character and stays, while A4 no longer starts one, so A4, B8 and 80
    // become three replacements. Overlong forms, surrogates and values past U+10FFFF have the bit
    // pattern of UTF-8 but are still refused, byte by byte.
    const struct {
        const char* name;
        std::string text;
        std::string written;
    } cases[] = {
        {"well formed", "一心一意 \xF0\x9F\x98\x80 ok", "一心一意 \xF0\x9F\x98\x80 ok"},
        {"a stray continuation byte", "a\x80z", "a" + replacement + "z"},
        {"a flipped lead byte", "\xE4\xB8\x80\xA4\xB8\x80", "一" + replacement + replacement + replacement},
        {"a cut sequence at the end", "\xE4\xB8", replacement + replacement},
        {"an overlong form", "\xC0\xAF", replacement + replacement},
        {"a surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"past U+10FFFF", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
        {"a byte never in UTF-8", "\xFF", replacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string document = engine::plist::serialize(engine::VariantMap{{"words", c.text}});
        // Looks at the raw output first, so that a repair made while parsing could not hide bad
        // bytes written by serialize.
        EXPECT_NE(document.find("<string>" + c.written + "</string>"), std::string::npos) << document;
        // The replacement is ordinary text to the parser, so it reads back unchanged and the
        // original bytes are gone for good.
        EXPECT_EQ(engine::plist::parse(document).asMap().get("words").asString(), c.written);
    }
}

// What a damaged settings file still holds: every entry the damage does not touch.
TEST(PropertyList, SalvageReadsTheEntriesBeforeAndAfterTheDamage) {
    const engine::VariantMap good{{"a", 1}, {"b", "two"}, {"c", engine::VariantVector{1, 2, 3}}, {"d", true}};
    const std::string text = engine::plist::serialize(good);
    // A broken tag in b's value, and c's second element.
    std::string damaged = text;
    // Replaces the 8 characters of the opening tag alone, so two</string> remains with an end tag
    // that matches nothing.
    damaged.replace(damaged.find("<string>two"), 8, "<strin>");
    // The search includes the value 2, so the integer of a and the other elements of c stay
    // intact.
    damaged.replace(damaged.find("<integer>2<"), 9, "<intger>");
    size_t lost = 0;
    const engine::Variant salvaged = engine::plist::salvage(damaged, lost);
    // Counts b's entry and c's second element, one each.
    EXPECT_EQ(lost, 2u);
    // A damaged map entry disappears, but a damaged array element leaves a null in its place, so 3
    // keeps index 2 and positions still mean the same.
    EXPECT_EQ(salvaged, engine::Variant(engine::VariantMap{
                            {"a", 1}, {"c", engine::VariantVector{1, engine::Variant(), 3}}, {"d", true}}));
    // Cut in the middle of c: a and b stay, and c keeps the elements before the cut.
    const engine::Variant cut = engine::plist::salvage(text.substr(0, text.find("<integer>3<")), lost);
    // Elements after the cut leave no null behind: c ends after 2, and d, which came later, is
    // absent.
    EXPECT_EQ(
        cut, engine::Variant(engine::VariantMap{{"a", 1}, {"b", "two"}, {"c", engine::VariantVector{1, 2}}}));
    // When nothing can be recovered the result is null and not an empty map, so a caller can tell
    // the two apart.
    EXPECT_TRUE(engine::plist::salvage("\x01garbage", lost).isNull());
}

}  // namespace
