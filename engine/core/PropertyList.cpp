/*
 * Parses a file as XML and converts the tree under its plist element, node by node, into a JSON
 * document.
 */
#include "engine/core/PropertyList.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <string_view>

namespace engine {
namespace {

json::Value convert(pugi::xml_node node, rapidjson::Document::AllocatorType& allocator) {
    const std::string_view kind = node.name();
    json::Value value;
    if (kind == "dict") {
        value.SetObject();
        for (const pugi::xml_node key : node.children("key")) {
            // The value is the element right after its key: the key "speed" and then an integer 3
            // give the member "speed" with 3.0. A key with nothing after it gets null.
            value.AddMember(json::Value(key.child_value(), allocator), convert(key.next_sibling(), allocator),
                            allocator);
        }
    } else if (kind == "array") {
        value.SetArray();
        for (const pugi::xml_node child : node.children()) value.PushBack(convert(child, allocator), allocator);
    } else if (kind == "string") {
        value.SetString(node.child_value(), allocator);
    } else if (kind == "integer" || kind == "real") {
        // Whole numbers become doubles too, so IsInt is false for them.
        value.SetDouble(node.text().as_double());
    } else if (kind == "true" || kind == "false") {
        value.SetBool(kind == "true");
    }
    // Still null for any other kind, such as a date, and for the absent child of an empty plist.
    return value;
}

} // namespace

std::unique_ptr<rapidjson::Document> loadPropertyList(const std::string& file) {
    const auto content = files::read(file);
    pugi::xml_document xml;
    if (!content || !xml.load_string(content->c_str()) || !xml.child("plist")) {
        logError("%s: %s", file.c_str(), content ? "not a property list" : "no such file");
        return nullptr;
    }
    auto document = std::make_unique<rapidjson::Document>();
    // The document's own allocator holds the strings and members, so they live as long as it does.
    static_cast<json::Value&>(*document) = convert(xml.child("plist").first_child(), document->GetAllocator());
    return document;
}

} // namespace engine
