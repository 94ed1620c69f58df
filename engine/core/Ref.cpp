#include "engine/core/Ref.h"

#include <vector>

namespace engine {
namespace {

std::vector<Ref*>& pool() {
    static auto* objects = new std::vector<Ref*>;
    return *objects;
}

} // namespace

void Ref::release() {
    if (--references_ == 0) delete this;
}

void Ref::autorelease() { pool().push_back(this); }

void drainAutoreleasePool() {
    // A destructor may add to the pool, so no iterator is kept.
    for (std::size_t i = 0; i < pool().size(); ++i) pool()[i]->release(); // NOLINT(modernize-loop-convert)
    pool().clear();
}

} // namespace engine
