# Rebuilds tests/cases/Add-Ons/AL_Zipped.zip from the other files of this
# folder, with fixed dates and order so that its bytes (and the CRC that the
# loader shows) stay the same.
import os, zipfile
here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "..", "Add-Ons", "AL_Zipped.zip")
names = sorted(f for f in os.listdir(here) if f != "make_zip.py")
with zipfile.ZipFile(out, "w") as z:
    for n in names:
        info = zipfile.ZipInfo(n, date_time=(2020, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        with open(os.path.join(here, n), "rb") as f:
            z.writestr(info, f.read())
