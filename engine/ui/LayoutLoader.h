// Builds trees of nodes from baked layouts and rigs.
#pragma once

#include "engine/animation/Blueprint.h"
#include "engine/ui/Widget.h"

namespace engine {

/// The root is as large as the window and has the file's name. It is empty when the file is broken.
Layout* loadLayout(const std::string& file);

/// Builds the blueprint's nodes as children of `root`.
void populate(Node& root, const Blueprint& blueprint);

} // namespace engine
