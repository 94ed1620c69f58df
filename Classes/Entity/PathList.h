// The scripted ways that customers walk through the hall, from one marked dot to the next.
#pragma once

#include "Classes/Entity/Record.h"

namespace game {

enum PathId : int { PATH_NONE = -1, PATH_OUT_FROM_TILL = 2, PATH_OUT_OF_DOOR = 9 };

enum PathAction : int {
    PATH_PLACE = 0,
    PATH_WALK = 1,
    PATH_POSE = 2,
    PATH_OPEN_DOOR = 3,
    PATH_CLOSE_DOOR = 4,
    PATH_OPEN_GATE = 5,
    PATH_CLOSE_GATE = 6,
    PATH_ALT_IDLE = 7,
};

/// One step of a path.
struct Path : Record {
    using Dots = std::map<std::string, Vec2>;
    Path(const Row& row, const Dots& dots) : Record(row), position(dots.contains(Dot) ? dots.at(Dot) : Vec2{}) {}

    const int PathID = integer("PathID");
    const int Index = integer("Index");
    const int Action = integer("Action");
    const std::string Dot = text("Dot");
    const Vec2 position;
    const int Zorder = integer("Zorder");
    const int ScaleX = integer("ScaleX");
    const float Delay = static_cast<float>(integer("Delay")); ///< Seconds before the next step.
    const int IsBack = integer("IsBack");
};

class PathList : public zan::Singleton<PathList, Ref> {
public:
    PathList();

    std::vector<const Path*> getPathListByID(int pathId) const { return steps.byIndexWhere(&Path::PathID, pathId); }

private:
    RecordTable<Path> steps;
};

} // namespace game
