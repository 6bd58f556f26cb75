#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "tests/support/TextFiles.h"

namespace player_testing {

// The driver's scene dumps, as JSON: every node has a "type" and "children"; labels have a "text".

// Parses the dump at `path`; a test failure naming the file when it is no JSON.
inline void parseDump(const std::string& path, rapidjson::Document& document) {
    document.Parse(testing_support::readFile(path).c_str());
    ASSERT_FALSE(document.HasParseError()) << path;
}

// Calls f on node and on every node below it, each before its children, in the dump's order.
inline void visit(const rapidjson::Value& node, const std::function<void(const rapidjson::Value&)>& f) {
    f(node);
    for (const rapidjson::Value& child : node["children"].GetArray())
        visit(child, f);
}

// The first node in visit's order that match accepts, or null.
inline const rapidjson::Value* first(const rapidjson::Value& root,
                                     const std::function<bool(const rapidjson::Value&)>& match) {
    const rapidjson::Value* found = nullptr;
    visit(root, [&](const rapidjson::Value& n) {
        if (!found && match(n)) found = &n;
    });
    return found;
}

// The first node of the type in visit's order, or null.
inline const rapidjson::Value* first(const rapidjson::Value& root, const std::string& type) {
    return first(root, [&](const rapidjson::Value& n) { return type == n["type"].GetString(); });
}

}  // namespace player_testing
