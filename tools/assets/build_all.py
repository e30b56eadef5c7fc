"""Regenerate every file in Resources/ and the manifest that the resource test checks.

Runs each tools/assets/gen_*.py module's generate(out_dir), gathers the manifest entries they
return and writes tools/assets/manifest.json sorted by file name. With --contact-sheet PATH it
also draws every picture of the manifest on one labelled sheet for a reviewer (not committed).

    /usr/bin/python3 tools/assets/build_all.py [--contact-sheet /tmp/contact.png]
"""

import argparse
import glob
import importlib
import json
import math
import os
import sys
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RESOURCES = os.path.join(ROOT, "Resources")
MANIFEST = os.path.join(HERE, "manifest.json")


def run_generators():
    """All entries from every generator, and the names of generators that failed."""
    sys.dont_write_bytecode = True  # leave no __pycache__ beside the committed generators
    sys.path.insert(0, HERE)
    entries, failed = [], []
    for path in sorted(glob.glob(os.path.join(HERE, "gen_*.py"))):
        name = os.path.splitext(os.path.basename(path))[0]
        try:
            made = importlib.import_module(name).generate(RESOURCES)
        except Exception:  # one broken generator should not hide the others' results
            traceback.print_exc()
            failed.append(name)
            continue
        print(f"{name}: {len(made)} files")
        entries.extend(made)
    return entries, failed


def check(entries):
    """Problems a reviewer must hear about: duplicates, and files the manifest misses."""
    problems = []
    names = [e["file"] for e in entries]
    problems += [f"{n} is made twice" for n in sorted({n for n in names if names.count(n) > 1})]
    on_disk = set(os.listdir(RESOURCES))
    problems += [f"{n} is listed but was not written" for n in sorted(set(names) - on_disk)]
    problems += [f"{n} is in Resources/ but no generator made it" for n in sorted(on_disk - set(names))]
    return problems


def write_manifest(entries):
    entries = sorted(entries, key=lambda e: e["file"])
    with open(MANIFEST, "w", encoding="utf-8") as f:
        json.dump({"files": entries}, f, indent=1, sort_keys=True, ensure_ascii=False)
        f.write("\n")


def contact_sheet(entries, path, cell=(168, 128), columns=8):
    from PIL import Image, ImageDraw, ImageFont

    pictures = [e for e in sorted(entries, key=lambda e: e["file"]) if e["kind"] == "png"]
    label_h = 28
    rows = max(1, math.ceil(len(pictures) / columns))
    sheet = Image.new("RGBA", (columns * cell[0], rows * (cell[1] + label_h)), (255, 255, 255, 255))
    draw = ImageDraw.Draw(sheet)
    for y in range(0, sheet.height, 8):  # checkerboard so transparency shows
        for x in range(0, sheet.width, 8):
            grey = 150 if (x // 8 + y // 8) % 2 else 115
            draw.rectangle([x, y, x + 7, y + 7], fill=(grey, grey, grey, 255))
    try:
        font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10)
    except OSError:
        font = ImageFont.load_default()
    for i, e in enumerate(pictures):
        x0 = (i % columns) * cell[0]
        y0 = (i // columns) * (cell[1] + label_h)
        try:
            img = Image.open(os.path.join(RESOURCES, e["file"])).convert("RGBA")
        except OSError:
            draw.text((x0 + 4, y0 + 4), "missing", fill=(255, 0, 0, 255), font=font)
            continue
        w, h = img.size
        # Small sprites are enlarged (pixel-exact) so their detail can be judged.
        scale = min((cell[0] - 8) / w, (cell[1] - 8) / h, 4.0)
        scale = math.floor(scale) if scale >= 1 else scale
        thumb = img.resize((max(1, int(w * scale)), max(1, int(h * scale))),
                           Image.NEAREST if scale >= 1 else Image.LANCZOS)
        sheet.alpha_composite(thumb, (x0 + (cell[0] - thumb.width) // 2,
                                      y0 + (cell[1] - thumb.height) // 2))
        draw.rectangle([x0, y0 + cell[1], x0 + cell[0] - 1, y0 + cell[1] + label_h - 1],
                       fill=(40, 40, 48, 255))
        draw.text((x0 + 3, y0 + cell[1] + 2), e["file"], fill=(255, 255, 255, 255), font=font)
        draw.text((x0 + 3, y0 + cell[1] + 14), f"{w}x{h}", fill=(190, 190, 200, 255), font=font)
    sheet.convert("RGB").save(path)
    print(f"contact sheet: {path} ({len(pictures)} pictures)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--contact-sheet", metavar="PATH", help="also draw all pictures to PATH (PNG)")
    args = parser.parse_args()

    os.makedirs(RESOURCES, exist_ok=True)
    entries, failed = run_generators()
    write_manifest(entries)
    print(f"manifest: {len(entries)} files")
    problems = check(entries) + [f"{name} failed" for name in failed]
    for p in problems:
        print("problem:", p, file=sys.stderr)
    if args.contact_sheet:
        contact_sheet(entries, args.contact_sheet)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
