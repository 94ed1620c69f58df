/*
 * Keeps one process-wide list of subscriptions and runs the matching handlers at once, in the
 * order they were made. A cancellation clears the subscription's observer and then erases the
 * entry. A post walks a copy of the list and skips the cleared ones, so handlers may subscribe,
 * cancel or post in turn.
 */
#include "engine/core/Notifications.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::notifications {
namespace {

struct Subscription {
    Ref* observer;
    std::string name;
    Handler handler;
};
using Subscriptions = std::vector<std::shared_ptr<Subscription>>;

Subscriptions& subscriptions() {
    static auto* all = new Subscriptions;
    return *all;
}

template <class Predicate> void cancelIf(Predicate matches) {
    Subscriptions cancelled; // Outlives the erase: a dying handler may release another observer.
    for (const auto& subscription : subscriptions()) {
        if (!matches(*subscription)) continue;
        // The copy that a running post walks shares this object, so clearing the observer stops
        // delivery there too.
        subscription->observer = nullptr;
        cancelled.push_back(subscription);
    }
    std::erase_if(subscriptions(), [](const auto& subscription) { return !subscription->observer; });
}

} // namespace

void observe(Ref* observer, std::string_view name, Handler handler) {
    // A handler that replaces another moves to the end of the order.
    stopObserving(observer, name);
    subscriptions().push_back(
        std::make_shared<Subscription>(Subscription{observer, std::string(name), std::move(handler)}));
}

void stopObserving(const Ref* observer, std::string_view name) {
    cancelIf([&](const Subscription& s) { return s.observer == observer && s.name == name; });
}

void stopObservingAll(const Ref* observer) {
    cancelIf([&](const Subscription& s) { return s.observer == observer; });
}

void post(std::string_view name, Ref* object) {
    const Subscriptions present = subscriptions();
    for (const auto& subscription : present) {
        if (!subscription->observer || subscription->name != name) continue;
        // Holds the observer until its handler returns, even if the handler drops the last other
        // reference.
        const RefPtr<Ref> alive = subscription->observer;
        subscription->handler(object);
    }
}

} // namespace engine::notifications
