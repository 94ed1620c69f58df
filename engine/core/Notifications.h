// Messages by name between objects that do not hold each other. Delivery is immediate.
#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <string_view>

namespace engine::notifications {

using Handler = std::function<void(Ref* object)>;

/// An observer has one handler for each name. It must stop observing before it dies; nodes do so by themselves.
void observe(Ref* observer, std::string_view name, Handler handler);
void stopObserving(const Ref* observer, std::string_view name);
void stopObservingAll(const Ref* observer);

/// Reaches those who observe now and still do when their turn comes.
void post(std::string_view name, Ref* object = nullptr);

} // namespace engine::notifications
