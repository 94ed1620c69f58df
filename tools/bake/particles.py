"""Particle systems, from YAML into property lists."""
from project import parse_color

KEYS = {"pictures", "colors", "count", "duration", "endless", "spread", "gravity", "life", "speed", "direction",
        "size", "spin", "drag", "end_scale"}


def bake(project):
    for source in project.sources("particles"):
        for file, system in source.documents()[0].items():
            for key in system.keys() - KEYS:
                raise source.error(f'{file} has the unknown key "{key}"', key)
            for picture in system["pictures"]:
                project.refer("picture", picture, source)
            project.define("particle system", file, source)
            project.write_plist(file, {**system, "colors": [parse_color(c) for c in system.get("colors", [])]})
