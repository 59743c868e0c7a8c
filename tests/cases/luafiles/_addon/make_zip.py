# Rebuilds Add-Ons/Vesk_LuaFiles.zip from this folder (run from anywhere);
# fixed dates and order, so the same files give the same bytes.
import os, zipfile
here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "..", "Add-Ons", "Vesk_LuaFiles.zip")
names = sorted(os.path.relpath(os.path.join(d, f), here).replace(os.sep, "/")
               for d, _, fs in os.walk(here) for f in fs if f != "make_zip.py")
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
    for n in names:
        info = zipfile.ZipInfo(n, date_time=(2020, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        with open(os.path.join(here, n), "rb") as f:
            z.writestr(info, f.read())
