/*
 * Turns a JSON description into a tree of nodes. For each entry, addChildren has makeNode pick a
 * factory by type, applies the fields that all types share, builds the entry's own children, and
 * only then attaches the finished node to its parent. The gap between the window's size and the
 * size the layout was drawn for is passed down unchanged, so that nodes at any depth can shift or
 * grow with it.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/animation/Rig.h"
#include "engine/core/Json.h"
#include "engine/render/PictureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

/// The description of one node.
struct Fields {
    // Only a reference: the document must outlive this object.
    const json::Value& object;

    const json::Value& operator[](const char* key) const { return json::at(object, key); }
    // A key that holds null counts as absent.
    bool has(const char* key) const { return !(*this)[key].IsNull(); }
    std::string text(const char* key) const { return json::text((*this)[key]); }
    // Fractions are cut off: 2.9 becomes 2.
    int whole(const char* key, int fallback) const {
        return static_cast<int>(json::number((*this)[key], static_cast<float>(fallback)));
    }
    Axis axis() const { return json::flag((*this)["horizontal"]) ? Axis::Horizontal : Axis::Vertical; }
};

template <class T> T* makeImage(const Fields& fields) {
    T* image = make<T>();
    image->loadTexture(fields.text("picture"));
    // Fixing the size also keeps textures loaded later from changing it. applyCommonFields sets
    // the size once more, with its growth added.
    if (fields.has("size")) image->fixSize(json::size(fields["size"]));
    return image;
}

Node* makeSlider(const Fields& fields) {
    auto* slider = makeImage<Slider>(fields);
    slider->loadBarTexture(fields.text("bar"));
    return slider;
}

Node* makePanel(const Fields& fields) {
    auto* panel = make<Layout>();
    panel->setBackground(json::color(fields["background"], kTransparent));
    panel->setClips(json::flag(fields["clip"]));
    return panel;
}

// The string is not set here; applyCommonFields does that for every Label.
Node* makeText(const Fields& fields) {
    return make<Text>(TextStyle{fields.text("font"), json::number(fields["font_size"]), json::color(fields["ink"]),
                                json::number(fields["outline"]), json::color(fields["outline_ink"], kBlack),
                                json::number(fields["wrap"])});
}

Node* makeDigits(const Fields& fields) {
    return make<TextAtlas>(PictureCache::instance().picture(fields.text("digits")), fields.text("characters"));
}

Node* makeList(const Fields& fields) {
    auto* list = make<ListView>(fields.axis());
    list->setItemGap(json::number(fields["gap"]));
    return list;
}

Node* makeRig(const Fields& fields) {
    auto* rig = make<Skeleton>(fields.text("rig"));
    if (fields.has("skin")) rig->setSkin(fields.text("skin"));
    if (fields.has("play")) rig->setAnimation(fields.text("play"), true);
    return rig;
}

Node* makeSprite(const Fields& fields) {
    auto* sprite = make<Sprite>(fields.text("picture"));
    sprite->setTiled(json::flag(fields["tiled"]));
    return sprite;
}

// The lambdas name Node* as their return type because a function pointer needs an exact match, and
// they would otherwise return the derived type.
constexpr struct {
    std::string_view type;
    Node* (*create)(const Fields&);
} kNodeTypes[] = {
    {"image", [](const Fields& fields) -> Node* { return makeImage<ImageView>(fields); }},
    {"button", [](const Fields& fields) -> Node* { return makeImage<Button>(fields); }},
    {"scroll", [](const Fields& fields) -> Node* { return make<ScrollView>(fields.axis()); }},
    {"particles", [](const Fields& fields) -> Node* { return make<ParticleSystem>(fields.text("particles")); }},
    {"sprite", makeSprite},
    {"slider", makeSlider},
    {"panel", makePanel},
    {"text", makeText},
    {"digits", makeDigits},
    {"list", makeList},
    {"rig", makeRig},
};

// A missing or unknown type gives a plain node, which still takes the common fields and children
// and so can serve as a group.
Node* makeNode(const Fields& fields) {
    const std::string type = fields.text("type");
    for (const auto& known : kNodeTypes) {
        if (known.type == type) return known.create(fields);
    }
    return make<Node>();
}

/// `surplus` is what the window has beyond the size that the layout was drawn for.
void applyCommonFields(Node& node, const Fields& fields, Vec2 surplus) {
    node.setName(fields.text("name"));
    node.setTag(fields.whole("tag", kNoTag));
    node.setZOrder(fields.whole("z", 0));
    // With a surplus of {200, 80}, a node at {100, 50} with shift {0.5, 1} lands on {200, 130}.
    // Without a shift it stays put.
    node.setPosition(json::point(fields["at"]) + json::point(fields["shift"]) * surplus);
    // The node's own anchor is the fallback, so widgets centered by their constructor stay
    // centered.
    node.setAnchor(json::point(fields["anchor"], node.anchor()));
    node.setScale(json::point(fields["scale"], {1, 1}));
    node.setRotation(json::number(fields["rotation"]));
    node.setOpacity(fields.whole("opacity", kOpaque));
    node.setColor(json::color(fields["color"]));
    node.setVisible(json::flag(fields["visible"], true));
    // Without this field the node keeps the size its factory gave it, such as that of its picture.
    if (fields.has("size")) {
        const Vec2 size = json::point(fields["size"]) + json::point(fields["grow"]) * surplus;
        node.setContentSize({size.x, size.y});
    }
    if (auto* widget = dynamic_cast<Widget*>(&node)) {
        // Falls back on the present state, so buttons and scroll views keep the touches that their
        // constructors turned on.
        widget->setTouchEnabled(json::flag(fields["touch"], widget->isTouchEnabled()));
    }
    // Comes after the size on purpose of effect: a non-empty text makes the label measure itself
    // and replaces the size set above.
    if (auto* label = dynamic_cast<Label*>(&node)) label->setString(fields.text("text"));
}

void addChildren(Node& parent, const json::Value& children, Vec2 surplus) {
    for (const json::Value& description : json::elements(children)) {
        const Fields fields{description};
        Node* node = makeNode(fields);
        applyCommonFields(*node, fields, surplus);
        auto* scrollView = dynamic_cast<ScrollView*>(node);
        // Needs the view's final size, which applyCommonFields has just set, because the inner
        // size is raised to at least that.
        if (scrollView) scrollView->setInnerSize(json::size(fields["inner"]));
        // Children of a scroll view go into its content, or they would not move with it.
        addChildren(scrollView ? *scrollView->content() : *node, fields["children"], surplus);
        parent.addChild(node);
    }
}

} // namespace

void populate(Node& root, const Blueprint& blueprint) {
    if (!blueprint.document) return;
    const Fields fields{*blueprint.document};
    // A window of 1200 by 700 and a layout drawn for 1000 by 640 give a surplus of {200, 60}.
    addChildren(root, fields["nodes"], Director::instance().winSize().extent() - json::point(fields["size"]));
}

Layout* loadLayout(const std::string& file) {
    auto* root = make<Layout>();
    root->setName(file);
    root->setContentSize(Director::instance().winSize());
    populate(*root, *Blueprint::load(file));
    return root;
}

} // namespace engine
