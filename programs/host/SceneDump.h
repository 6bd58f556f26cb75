#pragma once

#include <functional>
#include <string>
#include <vector>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace engine {
class Node;
}

namespace native {

using JsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Adds members for the kinds of node it knows to a node's JSON object (called while the object is open, after
// the common members and before "children"); ignores other nodes.
using NodeDescriber = std::function<void(const engine::Node& node, JsonWriter& json)>;

// Writes the scene as JSON for scripts and tests to read:
//   {"frame": frames run, "time": virtual seconds, "visibleSize": [w, h], "scene": NODE or null,
//    "messageBoxes": [{"title", "message"}, ...]}
// where NODE is {"type", "tag", "name" (when set), "position" (world position of the anchor point), "size",
// "anchor", "visible", "opacity", "scale": [x, y], "rotation", "z", the describers' members, "children":
// [NODE,
// ... in drawing order]}. Labels add "text"; sprites, image items and progress bars "picture"; progress bars
// "percentage"; particle systems "particles" (alive); menu items "enabled" and "selected"; table views
// "offset"; table cells "index".
class SceneDump {
public:
    static SceneDump& shared();

    // Describers run in the order they were added; the built-in ones come first.
    void addDescriber(NodeDescriber describer);
    // The running scene as above.
    std::string dumpRunningScene() const;

    // The class name of a node without its namespace ("Sprite", "MenuLayer").
    static std::string typeName(const engine::Node& node);

private:
    SceneDump();
    void writeNode(const engine::Node& node, JsonWriter& json) const;

    std::vector<NodeDescriber> describers_;
};

}  // namespace native
