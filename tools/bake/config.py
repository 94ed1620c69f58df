"""The game's configuration tables, from YAML into JSON arrays of rows."""


def cell(value):
    """Flags are numbers, lists are texts in braces, and nothing is the text "null"."""
    if isinstance(value, list):
        return "{" + ",".join(str(item) for item in value) + "}"
    if isinstance(value, bool):
        return int(value)
    return "null" if value is None else value


def bake(project):
    for source in project.sources("config"):
        table = source.documents()[0]
        rows = [{**table.get("defaults", {}), **row} for row in table["rows"]]
        for row in rows:
            # `refers` says what a column names; a pattern puts the name together from the row.
            for column, target in table.get("refers", {}).items():
                kind, _, pattern = target.partition(" = ")
                if row.get(column):
                    project.refer(kind, pattern.format(**row) if pattern else row[column], source)
        project.write_json(f"config/{source.path.stem}.json",
                           [{key: cell(value) for key, value in row.items()} for row in rows], indent=1)
