#!/usr/bin/python3
"""Writes the TMX reader's fuzz seeds into fuzz/corpus/tmx_reader/: small maps in every
orientation and tile packing, with object groups, properties, tileset files from the fuzz
target's fixed folder, and a map followed (after a NUL byte) by a tileset file of its own."""
import base64
import gzip
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus", "tmx_reader")


def data(ids, packing):
    raw = struct.pack("<%dI" % len(ids), *ids)
    if packing == "gzip":
        raw = gzip.compress(raw, mtime=0)
    elif packing == "zlib":
        raw = zlib.compress(raw)
    attrs = ' compression="%s"' % packing if packing != "plain" else ""
    return '<data encoding="base64"%s>\n   %s\n  </data>' % (attrs, base64.b64encode(raw).decode())


def layer(name, w, h, ids, packing, extra="", inside=""):
    return '<layer name="%s" width="%d" height="%d"%s>%s%s</layer>\n' % (name, w, h, extra, inside, data(ids, packing))


def tmx(orientation, w, h, tw, th, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.0" orientation="%s" width="%d" '
            'height="%d" tilewidth="%d" tileheight="%d">\n%s</map>\n' % (orientation, w, h, tw, th, body))


INLINE = '<tileset name="t" firstgid="1" tilewidth="16" tileheight="16" spacing="2" margin="1"><image source="t.png"/></tileset>\n'

SEEDS = {
    "ortho_gzip.tmx": tmx("orthogonal", 10, 10, 32, 32, INLINE + layer("ground", 10, 10, [i % 5 for i in range(100)], "gzip")),
    "iso_zlib.tmx": tmx("isometric", 4, 4, 64, 32,
                        '<properties><property name="level" value="1"/></properties>' + INLINE +
                        layer("floor", 4, 4, list(range(16)), "zlib", ' opacity="0.5" x="1" y="2"',
                              '<properties><property name="zt_vertexz" value="automatic"/></properties>') +
                        '<objectgroup name="things" x="1" y="1"><object name="door" type="exit" x="3" y="4" '
                        'width="16" height="32"><properties><property name="locked" value="1"/></properties>'
                        '</object></objectgroup>\n'),
    "hex_plain.tmx": tmx("hexagonal", 3, 2, 32, 32, INLINE + layer("cells", 3, 2, [1, 0, 2, 3, 0, 1], "plain", ' visible="0"')),
    "external.tmx": tmx("orthogonal", 2, 2, 16, 16,
                        '<tileset firstgid="1" source="ground.tsx"/>\n<tileset firstgid="9" source="self.tsx"/>\n' +
                        layer("l", 2, 2, [1, 2, 3, 4], "gzip")),
    "loop.tmx": tmx("orthogonal", 1, 1, 8, 8, '<tileset firstgid="1" source="loop_a.tsx"/>\n'),
    "deep.tmx": tmx("orthogonal", 1, 1, 8, 8, '<tileset firstgid="1" source="deep0.tsx"/>\n'),
    "entity.tmx": '<?xml version="1.0"?>\n<!DOCTYPE map [<!ENTITY a "aaaa"><!ENTITY b "&a;&a;">]>\n' +
                  tmx("orthogonal", 1, 1, 8, 8, '<properties><property name="p" value="&b;"/></properties>\n'
                      ).split("\n", 1)[1],
    "own_tileset.tmx": tmx("orthogonal", 2, 1, 16, 16, '<tileset firstgid="5" source="fuzz.tsx"/>\n' +
                           layer("l", 2, 1, [5, 6], "zlib")) +
                       '\0<tileset name="own" tilewidth="16" tileheight="16"><image source="own.png"/>'
                       '<tile id="1"><properties><property name="p" value="v"/></properties></tile></tileset>',
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(text.encode())


if __name__ == "__main__":
    main()
