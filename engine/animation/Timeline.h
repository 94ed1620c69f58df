// The clips of a layout file, played as actions on a node that has the layout's widgets below it.
#pragma once

#include "engine/actions/Action.h"

#include <string>

namespace engine {

/// Ends with the clip's last frame, unless it loops.
ActionPtr playTimeline(const std::string& layoutFile, const std::string& clip, bool loop = false);

/// Puts everything that the layout's clips move back where the layout has it.
void rewindTimeline(const std::string& layoutFile, Node& node);

} // namespace engine
