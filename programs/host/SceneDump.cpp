/*
 * Turns the running scene into indented JSON. dumpRunningScene writes the members about the run
 * and hands the scene to writeNode, which calls itself for the children, so the output nests as
 * the node tree does. One writer is passed by reference through these steps, and each must leave
 * it at the nesting depth it found. Members that depend on the kind of node come from a list of
 * describers, which the constructor starts with describeBuiltIn and addDescriber extends on the
 * shared instance.
 */
#include "programs/host/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/TableView.h"

namespace native {

namespace {

void writePair(JsonWriter& json, const char* key, float a, float b) {
    json.Key(key);
    json.StartArray();
    json.Double(a);
    json.Double(b);
    json.EndArray();
}

void writeString(JsonWriter& json, const char* key, const std::string& value) {
    json.Key(key);
    json.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// The casts are tested one after another instead of as alternatives, so a node that matches
// several gets the members of each, and a node that matches none adds nothing.
void describeBuiltIn(const engine::Node& node, JsonWriter& json) {
    if (auto* label = dynamic_cast<const engine::Label*>(&node)) {
        writeString(json, "text", label->getString());
    }
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        writeString(json, "picture", sprite->getFileName());
    }
    if (auto* bar = dynamic_cast<const engine::ProgressBar*>(&node)) {
        // A bar without a sprite gets no picture but still reports its percentage.
        if (bar->getSprite()) writeString(json, "picture", bar->getSprite()->getFileName());
        json.Key("percentage");
        json.Double(bar->getPercentage());
    }
    if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(&node)) {
        json.Key("particles");
        json.Uint(particles->getParticleCount());
    }
    if (auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
        json.Key("enabled");
        json.Bool(item->isEnabled());
        json.Key("selected");
        json.Bool(item->isSelected());
    }
    if (auto* item = dynamic_cast<const engine::MenuItemImage*>(&node)) {
        writeString(json, "picture", item->getShownImageFile());
    }
    if (auto* table = dynamic_cast<const engine::TableView*>(&node)) {
        const engine::Point offset = table->getContentOffset();
        writePair(json, "offset", offset.x, offset.y);
    }
    if (auto* cell = dynamic_cast<const engine::TableViewCell*>(&node)) {
        json.Key("index");
        json.Int64(cell->getIdx());
    }
}

}  // namespace

SceneDump& SceneDump::shared() {
    static SceneDump dump;
    return dump;
}

SceneDump::SceneDump() {
    describers_.push_back(describeBuiltIn);
}

void SceneDump::addDescriber(NodeDescriber describer) {
    describers_.push_back(std::move(describer));
}

std::string SceneDump::typeName(const engine::Node& node) {
    // Node is polymorphic, so typeid through the reference gives the object's own class and not
    // Node.
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler returns a buffer from malloc, hence free as the deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Cuts everything up to the last "::", so "game::AlertBgLayer" becomes "AlertBgLayer".
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void SceneDump::writeNode(const engine::Node& node, JsonWriter& json) const {
    json.StartObject();
    writeString(json, "type", typeName(node));
    json.Key("tag");
    json.Int(node.getTag());
    if (!node.getName().empty()) {
        writeString(json, "name", node.getName());
    }
    // Starts from the anchor in the node's own space, so the result includes the transforms of the
    // node and its parents and can differ from the node's own position, which is relative to its
    // parent.
    const engine::Point position = node.convertToWorldSpace(node.getAnchorPointInPoints());
    writePair(json, "position", position.x, position.y);
    writePair(json, "size", node.getContentSize().width, node.getContentSize().height);
    writePair(json, "anchor", node.getAnchorPoint().x, node.getAnchorPoint().y);
    json.Key("visible");
    json.Bool(node.isVisible());
    json.Key("opacity");
    json.Int(node.getOpacity());
    writePair(json, "scale", node.getScaleX(), node.getScaleY());
    json.Key("rotation");
    json.Double(node.getRotation());
    json.Key("z");
    json.Int(node.getLocalZOrder());
    // The node's object is still open here. A describer must write whole key and value pairs and
    // close what it opens, or the "children" key below lands in the wrong place.
    for (const NodeDescriber& describe : describers_)
        describe(node, json);
    json.Key("children");
    json.StartArray();
    for (const engine::Node* child : node.getChildren())
        writeNode(*child, json);
    json.EndArray();
    json.EndObject();
}

std::string SceneDump::dumpRunningScene() const {
    engine::Director* director = engine::Director::getInstance();
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.SetIndent(' ', 2);
    // RapidJSON cuts off further decimals instead of rounding: 0.016667 is written as 0.016.
    json.SetMaxDecimalPlaces(3);
    json.StartObject();
    json.Key("frame");
    json.Uint64(director->getTotalFrames());
    json.Key("time");
    json.Double(director->getTotalTime());
    writePair(json, "visibleSize", director->getVisibleSize().width, director->getVisibleSize().height);
    json.Key("scene");
    if (const engine::Scene* scene = director->getRunningScene()) {
        writeNode(*scene, json);
    } else {
        json.Null();
    }
    json.Key("messageBoxes");
    json.StartArray();
    for (const engine::ShownMessageBox& box : engine::MessageBox::recorder().shown()) {
        json.StartObject();
        writeString(json, "title", box.title);
        writeString(json, "message", box.message);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace native
