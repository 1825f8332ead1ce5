#!/usr/bin/env python3
# The short script a modder would write for the same job, as a yardstick:
# walk the game folder, read every faction file, put the numbered series
# typed in ("custom_portrait_ 0 100") in every portrait list and write back
# the files that changed, leaving alone the factions the tool leaves alone.
# No copies kept, nothing checked.
import os
import re

left_alone = ["remnant", "derelict", "omega", "blade_breakers", "sotf", "tahlan_cieveFaction",
              "tahlan_allmother", "magellan_independentmkt"]

stem, first, last = input().split()
names = [f'"graphics/portraits/{stem}{n}.png",'.encode() for n in range(int(first), int(last) + 1)]
portrait_list = re.compile(rb'("standard_(?:male|female)"\s*:\s*\[)([^\]]*)(\])')


def with_series(text):
    eol = b"\r\n" if b"\r\n" in text else b"\n"

    def fill(m):
        entries = m.group(2)
        indent = re.search(rb'\n([ \t]*)"', entries)
        indent = indent.group(1) if indent else b"\t\t\t"
        closing = entries[len(entries.rstrip(b" \t\r\n")):]
        return m.group(1) + b"".join(eol + indent + n for n in names) + closing + m.group(3)

    return portrait_list.sub(fill, text)


for folder, subfolders, files in os.walk("."):
    subfolders[:] = [d for d in subfolders if not d.startswith(".") and d != "backup"]
    for name in files:
        if ".faction" not in name or name.startswith(".") or any(f in name for f in left_alone):
            continue
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            text = f.read()
        new = with_series(text)
        if new != text:
            with open(path, "wb") as f:
                f.write(new)
