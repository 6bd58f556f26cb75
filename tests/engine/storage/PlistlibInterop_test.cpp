// Python's plistlib as an independent reader and writer: files the engine writes must read in plistlib as the
// same structure, files plistlib writes must read in the engine, and both must write the same bytes.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/PropertyList.h"
#include "tests/support/TempDir.h"

using engine::Variant;
using engine::VariantMap;
using engine::VariantVector;
namespace plist = engine::plist;

namespace {

// Built from the source directory macro, so the tests do not depend on the working directory they
// run in.
const std::string kScript = std::string(TEST_SOURCE_DIR) + "/tests/engine/storage/plist_interop.py";

void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    // Read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and get caught by the
    // control character test. They pass through unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// The JSON form of a variant, floats always with a fraction or exponent so Python reads them as floats.
std::string toJson(const Variant& value) {
    std::string out;
    switch (value.getType()) {
        case Variant::Type::Map: {
            out += '{';
            bool first = true;
            // Entries go out in the order the map iterates them.
            for (const auto& [key, child] : value.asMap()) {
                if (!first) out += ',';
                first = false;
                appendJsonString(out, key);
                out += ':' + toJson(child);
            }
            return out + '}';
        }
        case Variant::Type::Vector: {
            out += '[';
            for (size_t i = 0; i < value.asVector().size(); ++i)
                out += (i ? "," : "") + toJson(value.asVector()[i]);
            return out + ']';
        }
        case Variant::Type::Boolean:
            return value.asBool() ? "true" : "false";
        // Written from the decimal text without passing through a double, so large 64-bit values
        // keep all their digits.
        case Variant::Type::Integer:
            return value.asString();
        case Variant::Type::Float: {
            std::string text = value.asString();
            // A text of 3 would become 3.0, while 1e-07 already has an exponent and is left alone.
            // Without this Python would read a whole-numbered float as an integer and the
            // structures would differ.
            if (text.find_first_of(".e") == std::string::npos) text += ".0";
            return text;
        }
        // Strings, and kinds without a case above, become quoted text.
        default:
            appendJsonString(out, value.asString());
            return out;
    }
}

// Reads in binary so the comparison sees the exact bytes; a file that cannot be opened gives an
// empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The shapes the game stores: a catalogue-like tree with Chinese text, whitespace-only and escaped strings,
// every scalar kind and empty containers.
Variant fixture() {
    // The integer 1 << 62 needs more than 32 bits, and the whitespace-only strings would be lost
    // by a reader that trims or skips blank text.
    return VariantMap{
        {"modes",
         VariantVector{
             VariantMap{
                 {"levels",
                  VariantVector{
                      VariantMap{
                          {"id", "0"}, {"words", "一模一样,四面八方"}, {"bFinished", "0"}, {"try_times", 0}},
                      VariantMap{{"id", "1"}, {"words", "小心翼翼"}, {"bFinished", "1"}, {"try_times", 3}}}},
                 {"paths", "0,1,2,3?3,2,1,0"},
                 {"sqaure_btn", "mode_7.png"}},
             VariantVector{}}},
        {"counts", VariantVector{-1, 0, 1001, int64_t{1} << 62}},
        {"reals", VariantVector{0.1, -2.25, 3.0, 1e-07, 6.02e+23}},
        {"switches", VariantMap{{"kSoundOffKey", true}, {"kMusicOffKey", false}}},
        {"spaces", VariantVector{" ", "\t", "\n", "  \t\n  ", ""}},
        {"escaped <&> key", "a < b && c > d ]]> \"q\" 'a'"},
        {"empty", VariantMap{}},
    };
}

class PlistlibInterop : public ::testing::Test {
protected:
    // Returns the status from std::system, which is 0 when the script ran and exited with 0. The
    // argument order follows the command: check takes the property list and then the JSON, write
    // takes the JSON and then the property list.
    int python(const std::string& command, const std::string& first, const std::string& second) {
        // The single quotes keep the shell from splitting paths at spaces, so the paths themselves
        // must not contain a single quote.
        std::string line = "python3 '" + kScript + "' " + command + " '" + first + "' '" + second + "'";
        return std::system(line.c_str());
    }
    void writeJson(const Variant& value) {
        std::ofstream(dir.file("expected.json"), std::ios::binary) << toJson(value);
    }

    testing_support::TempDir dir;
};

TEST_F(PlistlibInterop, EngineWrittenFilesReadInPlistlibAsTheSameStructure) {
    ASSERT_TRUE(plist::writeFile(dir.file("engine.plist"), fixture()));
    writeJson(fixture());
    EXPECT_EQ(python("check", dir.file("engine.plist"), dir.file("expected.json")), 0);
}

TEST_F(PlistlibInterop, PlistlibWrittenFilesReadInTheEngine) {
    writeJson(fixture());
    // Stops the test on failure, as there would be no python.plist to read.
    ASSERT_EQ(python("write", dir.file("expected.json"), dir.file("python.plist")), 0);
    engine::LogCapture log;
    EXPECT_EQ(plist::readFile(dir.file("python.plist")), fixture());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlistlibInterop, TheEngineWritesTheBytesPlistlibWrites) {
    writeJson(fixture());
    ASSERT_EQ(python("write", dir.file("expected.json"), dir.file("python.plist")), 0);
    // Stricter than comparing structures: indentation, key order and the spelling of numbers must
    // agree as well.
    EXPECT_EQ(plist::serialize(fixture()), readBytes(dir.file("python.plist")));
}

}  // namespace
