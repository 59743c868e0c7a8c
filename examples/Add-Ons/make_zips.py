# Rebuilds the zipped example add-ons from ../zip-sources/<Name>/ into
# <Name>.zip here. Entries are stored (not compressed), sorted, with a fixed
# date, so the bytes and the CRC that the loader prints never change.
import os, zipfile

here = os.path.dirname(os.path.abspath(__file__))
sources = os.path.join(here, "..", "zip-sources")
for name in sorted(os.listdir(sources)):
    root = os.path.join(sources, name)
    files = []
    for folder, _, names in os.walk(root):
        for n in names:
            path = os.path.join(folder, n)
            files.append(os.path.relpath(path, root).replace(os.sep, "/"))
    with zipfile.ZipFile(os.path.join(here, name + ".zip"), "w") as z:
        for rel in sorted(files):
            info = zipfile.ZipInfo(rel, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_STORED
            info.external_attr = 0o644 << 16
            with open(os.path.join(root, rel), "rb") as f:
                z.writestr(info, f.read())
