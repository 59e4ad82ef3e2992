#!/usr/bin/env python3
"""Packs the page's pictures: each pack of PACKS (lines "name: art art ...")
becomes, at each raster scale, one lossless WebP holding the rasters of its
pictures stacked top to bottom, left-aligned, the rest clear. Also writes the
C++ table of where each picture lies in its pack.

    pack_art.py PACKS ART_DIR OUT_DIR INDEX_CPP SCALE...

ART_DIR/<S>x/<art>.webp are the rasters; the packs go to
OUT_DIR/<S>x/pack-<name>.webp. Each pack is decoded again and compared with
its pictures, pixel for pixel (the colour of clear pixels too), and the
build fails on any difference or on a picture that does not exist. CWEBP
and DWEBP in the environment name the tools, if not those on the PATH.
"""
import os
import subprocess
import sys

CWEBP = os.environ.get('CWEBP') or 'cwebp'
DWEBP = os.environ.get('DWEBP') or 'dwebp'


def read_webp(path):
    """The width, height and RGBA bytes of a WebP file."""
    data = subprocess.run([DWEBP, '-quiet', '-pam', path, '-o', '-'], check=True, capture_output=True).stdout
    head, sep, pixels = data.partition(b'ENDHDR\n')
    if not sep:
        sys.exit(f'pack_art: cannot read {path}')
    fields = dict(line.split(b' ', 1) for line in head.split(b'\n')[1:] if b' ' in line)
    width, height = int(fields[b'WIDTH']), int(fields[b'HEIGHT'])
    if int(fields[b'DEPTH']) != 4 or len(pixels) != width * height * 4:
        sys.exit(f'pack_art: {path} is not RGBA')
    return width, height, pixels


def read_packs(path):
    packs = []
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            name, sep, members = line.partition(':')
            if not sep or not name.strip() or not members.split():
                sys.exit(f'pack_art: {path}:{number}: want "name: art art ..."')
            packs.append((name.strip(), members.split()))
    seen = [a for _, members in packs for a in members]
    if len(seen) != len(set(seen)):
        sys.exit(f'pack_art: {path}: a picture is in two packs')
    return packs


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    packs_txt, art_dir, out_dir, index_cpp = sys.argv[1:5]
    scales = [int(s) for s in sys.argv[5:]]
    places = []
    for scale in scales:
        os.makedirs(os.path.join(out_dir, f'{scale}x'), exist_ok=True)
        for name, members in read_packs(packs_txt):
            pictures = []
            for art in members:
                path = os.path.join(art_dir, f'{scale}x', f'{art}.webp')
                if not os.path.exists(path):
                    sys.exit(f'pack_art: no picture {path} for the pack {name}')
                pictures.append((art, *read_webp(path)))
            width = max(p[1] for p in pictures)
            height = sum(p[2] for p in pictures)
            rows = bytearray(width * height * 4)
            y = 0
            for art, w, h, pixels in pictures:
                for row in range(h):
                    at = ((y + row) * width) * 4
                    rows[at:at + w * 4] = pixels[row * w * 4:(row + 1) * w * 4]
                places.append((art, scale, f'pack-{name}.webp', y, w, h))
                y += h
            pam = os.path.join(out_dir, f'{scale}x', f'pack-{name}.pam')
            webp = os.path.join(out_dir, f'{scale}x', f'pack-{name}.webp')
            with open(pam, 'wb') as f:
                f.write(f'P7\nWIDTH {width}\nHEIGHT {height}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n'.encode())
                f.write(rows)
            # The encoder's slowest effort (-z 9): a pack is fetched on a phone's
            # first visit before its screen shows, and it comes out a fifth
            # smaller than at -z 6 (the table's at 2x: 74 KB against 96 KB),
            # pixel for pixel the same.
            subprocess.run([CWEBP, '-quiet', '-lossless', '-exact', '-z', '9', '-metadata', 'none', pam, '-o', webp],
                           check=True)
            os.remove(pam)
            if read_webp(webp) != (width, height, bytes(rows)):
                sys.exit(f'pack_art: {webp} does not hold its pictures pixel for pixel')
    with open(index_cpp + '.tmp', 'w', encoding='utf-8') as f:
        f.write('// Made by tools/art/pack_art.py from app/web/packs.txt: where each\n'
                '// packed picture lies in its pack, at each raster scale.\n'
                '#include "runtime/web/packs.hpp"\n\n'
                'namespace rt::web {\n\n'
                'std::span<const PackPlace> pack_places() {\n'
                '    static const PackPlace places[] = {\n')
        for art, scale, pack, y, w, h in places:
            f.write(f'        {{"{art}", {scale}, "{pack}", {y}, {w}, {h}}},\n')
        f.write('    };\n    return places;\n}\n\n}  // namespace rt::web\n')
    os.replace(index_cpp + '.tmp', index_cpp)


if __name__ == '__main__':
    main()
