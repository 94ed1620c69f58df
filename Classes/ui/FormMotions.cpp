// The button feedback, waits, pop-ins and ways home that all screens share.
#include "Classes/ui/Form.h"

#include "Classes/GUI/Item/ItemWidget.h"
#include "Classes/ui/MiniGameLauncher.h"

namespace game {
namespace {

// Shares its number with `kRedDotTag` without a clash: this one marks a child node, the other an
// action.
constexpr int kAttachmentTag = 1000;
constexpr int kRedDotTag = 1000;
constexpr int kClosingTag = 1001;
constexpr int kPoppingInTag = 1002;
constexpr int kWidgetParticleZ = 10;

// Ends everything that runs on the node, pending waits included. A widget that is waiting in
// `delayExecute` would lose the step that gives its touch back, so do not restart it meanwhile.
void restart(Node* node, ActionPtr action) {
    if (!node) return;
    node->stopAllActions();
    node->run(std::move(action));
}

// Goes through plain nodes too, so that widgets nested below them are reached.
void disableTouchBelow(Node* node) {
    for (const auto& child : node->children()) disableTouchBelow(child);
    if (auto* widget = dynamic_cast<Widget*>(node)) widget->setTouchEnabled(false);
}

// `visits` is shared so that the press can leave the count for the release, even if the listener
// is copied. If the count is 3 at the press and 4 at the release, the action is dropped.
void makeButton(Widget* button, Callback action, RES_SOUND_ID click, bool actsWhenCancelled) {
    button->setTouchEnabled(true);
    // A mini-game that comes while the finger is down takes the touch away, and the button that it left acts no more:
    // the mini-game acted first.
    button->setTouchListener(
        [=, action = std::move(action), visits = std::make_shared<int>()](Widget* sender, TouchEvent event) {
            if (event == TouchEvent::Began) {
                *visits = miniGameVisits();
                Form::ButtonAction(sender);
                playSound(click);
            } else if (event == TouchEvent::Ended || (event == TouchEvent::Cancelled && actsWhenCancelled)) {
                sender->setScale(1);
                if (miniGameVisits() == *visits) action();
            }
        });
}

} // namespace

void Form::onTap(Widget* button, Callback action, RES_SOUND_ID click) {
    makeButton(button, std::move(action), click, false);
}

void Form::onLift(Widget* button, Callback action) { makeButton(button, std::move(action), SOUND_BUTTON_CLICK, true); }

// The two waits run on different nodes. By default the action comes after 0.2 s and the button
// takes touches again after 0.5 s. As the action waits on the form, stopping the button's actions
// does not cancel it.
Callback Form::afterTap(Widget* button, Callback action, float wait) {
    return [=, this, action = std::move(action)] {
        delayEnableWidget(button, kButtonRestSeconds);
        actAfterTap(this, wait, action);
    };
}

void Form::actAfterTap(Node* node, float wait, Callback action) {
    delayExecute(node, wait, [action = std::move(action), visits = miniGameVisits()] {
        if (miniGameVisits() == visits) action();
    });
}

void Form::onTap(Widget* button, float wait, Callback action) {
    // Waits on the button itself, beside the squash that the press began; whatever stops the
    // button's actions also drops the tap.
    onTap(button, [button, wait, action = std::move(action)] { actAfterTap(button, wait, action); });
}

void Form::onRelease(Widget* widget, Callback action) {
    widget->setTouchEnabled(true);
    widget->setTouchListener([action = std::move(action)](Widget*, TouchEvent event) {
        if (event == TouchEvent::Ended) action();
    });
}

void Form::ButtonAction(Node* node, Callback then) { restart(node, sequence(squash(), call(std::move(then)))); }

void Form::ButtonAction2(Node* node, Callback then) {
    restart(node, sequence(scaleTo(0.1f, 1.2f), scaleTo(0.1f, 0.8f), scaleTo(0.1f, 1), call(std::move(then))));
}

void Form::RepeatButtonAction(Node* node) { restart(node, repeatForever(sequence(squash(), delay(1)))); }

void Form::ButtonBreathAction(Node* node) { restart(node, repeatForever(sequence(scaleTo(1, 1.1f), scaleTo(1, 1)))); }

void Form::delayExecute(Node* node, float seconds, Callback callback) {
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget) widget->setTouchEnabled(false);
    // Touch comes back before the callback runs, so a callback that turns it off has the last
    // word. It is turned on even if the widget took no touch before the wait.
    node->run(sequence(delay(seconds), call([widget, callback = std::move(callback)] {
                           if (widget) widget->setTouchEnabled(true);
                           if (callback) callback();
                       })));
}

void Form::delayExecuteWithNode(Node* node, float seconds, std::function<void(Node*)> callback) {
    delayExecute(node, seconds, [node, callback = std::move(callback)] { callback(node); });
}

void Form::delayShowNode(Node* node, float wait, FORM_SHOW_SPEED speed, bool breathe) {
    const float step = speed == FORM_SHOW_SPEED_FAST ? 0.05f : speed == FORM_SHOW_SPEED_SLOW ? 0.15f : 0.1f;
    node->setScale(0);
    restart(node, sequence(delay(wait), scaleTo(step, 1.3f), scaleTo(step, 0.9f), scaleTo(step, 1), call([=] {
                               if (breathe) ButtonBreathAction(node);
                           })));
}

// The tag lets a repeated call start the five seconds afresh without disturbing the widget's other
// actions. The widget stays touchable meanwhile, as this does not go through `delayExecute`.
void Form::delayShowReddot(Widget* widget) {
    widget->stopAction(kRedDotTag);
    hideSubWidgetByName(widget, "Img_RedDot");
    widget->run(sequence(delay(5), call([widget] { showSubWidgetByName(widget, "Img_RedDot"); })), kRedDotTag);
}

void Form::showFormAction(Node* root, std::string_view, std::string_view dialogName, float finalScale) {
    if (Node* dialog = root->seek(dialogName)) {
        dialog->setScale(0);
        // Swells to 1.05 whatever the final scale is: a dialog meant for 0.68 goes from 0 to 1.05
        // and then down. The tag lets `closeFormAction` stop it halfway.
        dialog->run(sequence(scaleTo(0.1f, 1.05f), scaleTo(0.1f, finalScale)), kPoppingInTag);
    }
    playSound(SOUND_POPUP_OPENS);
}

bool Form::closeFormAction(Node* root, bool removesSelf, std::string_view, std::string_view dialogName,
                           Callback callback) {
    Node* dialog = root ? root->seek(dialogName) : nullptr;
    // The running closing action is itself the mark that the dialog is closing. If the dialog is
    // not found, the callback never runs and nothing is removed.
    if (!dialog || dialog->hasAction(kClosingTag)) return false;
    disableTouchBelow(dialog);
    // Otherwise the opening motion would go on setting the scale against the closing one.
    dialog->stopAction(kPoppingInTag);
    dialog->setScale(0.8f);
    Node* doomed = removesSelf ? this : dialog->parent();
    dialog->run(sequence(scaleTo(0.1f, 1.05f), scaleTo(0.2f, 0), call([doomed, callback = std::move(callback)] {
                             // Called before the removal, so a callback that uses the form still
                             // finds it in place.
                             if (callback) callback();
                             doomed->removeFromParent();
                         })),
                kClosingTag);
    return true;
}

// One pulse takes twice `seconds`, as each of the two scales gets the full time.
void Form::PulseNode(Node* node, float scaleA, float scaleB, float seconds, bool repeats, bool stopsFirst) {
    if (!node) return;
    if (stopsFirst) node->stopAllActions();
    ActionPtr pulse =
        sequence(scaleTo(seconds, scaleA, ease::exponentialIn()), scaleTo(seconds, scaleB, ease::exponentialOut()));
    node->run(repeats ? repeatForever(std::move(pulse)) : std::move(pulse));
}

// Takes 0.7 s: 0.08 + 0.08 + 0.14 + 0.4. The first step takes no time and only sets the starting
// scale.
ActionPtr Form::genBounceShowAction() {
    return sequence(scaleTo(0, 0), scaleTo(0.08f, {0.3f, 1.1f}, ease::inOut(1.2f)),
                    scaleTo(0.08f, {0.8f, 1.1f}, ease::in(1.3f)), scaleTo(0.14f, {1.1f, 0.6f}, ease::inOut(1.3f)),
                    scaleTo(0.4f, 1, ease::elasticOut(0.3f)));
}

ActionPtr Form::genBounceDisappearAction() {
    return sequence(scaleTo(0, 1), scaleTo(0.1f, {1.1f, 0.65f}), scaleTo(0.1f, {0.75f, 1.1f}),
                    scaleTo(0.1f, {0.3f, 1.1f}), scaleTo(0.08f, 0));
}

// The callback comes 0.7 s after the wait, and a negative wait counts as none. A later appearance
// or disappearance of the same node replaces this one, and then this callback is never called.
void Form::NodeElasticAppear(Node* node, Callback callback, float wait) {
    if (!node) return;
    node->setVisible(true);
    node->setScale(0);
    restart(node, sequence(delay(std::max(wait, 0.f)), genBounceShowAction(), call(std::move(callback))));
}

// Leaves the node attached and flagged visible, but at scale zero; removing it is up to the
// callback.
void Form::NodeElasticDisAppear(Node* node, Callback callback, float wait) {
    if (!node) return;
    node->setVisible(true);
    node->setScale(1);
    restart(node, sequence(delay(std::max(wait, 0.f)), genBounceDisappearAction(), call(std::move(callback))));
}

void Form::elasticPanelAction(Node* node, Callback callback) {
    if (!node) return;
    // Only the width starts at zero, so the panel unfolds sideways.
    node->setScaleX(0);
    restart(node,
            sequence(scaleTo(0.1f, {1.1f, 1}), scaleTo(0.1f, {0.9f, 1}), scaleTo(0.1f, 1), call(std::move(callback))));
}

void Form::playItemEnterAnimation(Node*, Node* target, Node* node, Callback callback) {
    const Vec2 destination = target->position();
    const RefPtr<ItemWidget> item = dynamic_cast<ItemWidget*>(node);
    if (item) item->setEnabled(false);
    // An `ItemWidget` is moved by its image, any other node as a whole. The target's position is
    // used unconverted, so the mover must share the coordinates of the target's parent.
    Node* mover = item ? item->image : node;
    mover->run(sequence(delay(0.5f), moveTo(0.5f, destination), call([item = item.get(), destination] {
                            if (!item) return;
                            // The new home is set before the item takes touches again, one second
                            // after the start.
                            item->setDefaultPosition(destination);
                            item->setEnabled(true);
                        }),
                        call(std::move(callback))));
}

void Form::restoreWidgetPosition(Node* node, float seconds) {
    // Without a positive time the node jumps home at once instead of running an action.
    seconds > 0 ? node->run(moveTo(seconds, homeOf(node))) : node->setPosition(homeOf(node));
}

void Form::restoreAndDisableWidget(Widget* widget, float seconds, float) {
    widget->setTouchEnabled(false);
    // Arrival also undoes what a drag may have changed: the widget is shown, made opaque and freed
    // of the child tagged `kAttachmentTag`.
    widget->run(sequence(moveTo(std::max(seconds, 0.f), homeOf(widget)), call([widget] {
                             widget->setTouchEnabled(true);
                             widget->setVisible(true);
                             widget->setOpacity(kOpaque);
                             if (Node* attachment = widget->childByTag(kAttachmentTag)) attachment->removeFromParent();
                         })));
}

void Form::addParticleOnWidget(const std::string& file, Node* widget) {
    addParticles(file, widget, widget->contentSize().center() * widget->scale(), kWidgetParticleZ);
}

void Form::celebrateAt(Vec2 position, int z) {
    addParticles(kStarParticles, this, position, z);
    playSound(SOUND_ITEM_LANDED);
}

void Form::hideOwnPicture(Node* node) {
    // With cascading on, the zero opacity would hide the children as well.
    node->setCascadeOpacity(false);
    node->setOpacity(0);
}

// Sets the direct children only; the node's own visibility stays as it is.
void Form::setChildrenVisible(Node* node, bool visible) {
    for (const auto& child : node->children()) child->setVisible(visible);
}

// Accepts null, so the by-name helpers do nothing when the search finds no node.
void Form::setVisibleIfAny(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace game
