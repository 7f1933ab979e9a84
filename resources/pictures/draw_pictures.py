#!/usr/bin/env python3
"""Draws the program's pictures as XPM files: the 20x20 tool bar faces (named by command id),
the same faces at twice the size for screens of two device pixels per pixel (ID@2x.xpm), icons
300 and 1002, and cursor 2195. 16 colours, pixel by pixel. Run again after a change.

Every picture is drawn on a grid of 20 (or 32) picture pixels. At twice the size a picture pixel
is 2x2 device pixels: areas and pixel art fill them whole, while lines and outlines stay one
device pixel thin, so that the larger faces are as sharp as the small ones, not blown up."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# The 16 colours of the old displays, plus transparency.
PALETTE = {
    ".": "None", "k": "#000000", "R": "#800000", "G": "#008000", "Y": "#808000",
    "B": "#000080", "M": "#800080", "C": "#008080", "g": "#C0C0C0", "d": "#808080",
    "r": "#FF0000", "l": "#00FF00", "y": "#FFFF00", "b": "#0000FF", "m": "#FF00FF",
    "c": "#00FFFF", "w": "#FFFFFF",
}

# A 3x5 font for the few characters the pictures write.
FONT = {
    "1": [".k.", "kk.", ".k.", ".k.", "kkk"],
    "2": ["kk.", "..k", ".k.", "k..", "kkk"],
    "c": ["...", ".kk", "k..", "k..", ".kk"],
    "o": ["...", ".k.", "k.k", "k.k", ".k."],
    "m": ["...", "kk.k"[:3], "kkk", "k.k", "k.k"],
    "e": ["...", ".k.", "kkk", "k..", ".kk"],
    "n": ["...", "kk.", "k.k", "k.k", "k.k"],
    "t": [".k.", "kkk", ".k.", ".k.", "..k"],
    "?": [".kk.", "k..k", "..k.", ".k..", "...."],
}


class Picture:
    # Device pixels per picture pixel of the pictures drawn next: 1, or 2 for the @2x faces.
    scale = 1

    def __init__(self, w, h, fill="."):
        self.w, self.h = w, h
        self.s = Picture.scale
        self.px = [[fill] * (w * self.s) for _ in range(h * self.s)]

    def dot(self, x, y, c):
        """One device pixel."""
        if 0 <= x < self.w * self.s and 0 <= y < self.h * self.s:
            self.px[y][x] = c

    def set(self, x, y, c):
        """One picture pixel, whole."""
        for dy in range(self.s):
            for dx in range(self.s):
                self.dot(x * self.s + dx, y * self.s + dy, c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        """An outline along the outer edge of the picture pixels given."""
        s = self.s
        left, top, right, bottom = x0 * s, y0 * s, (x1 + 1) * s - 1, (y1 + 1) * s - 1
        for x in range(left, right + 1):
            self.dot(x, top, c)
            self.dot(x, bottom, c)
        for y in range(top, bottom + 1):
            self.dot(left, y, c)
            self.dot(right, y, c)

    def line(self, x0, y0, x1, y1, c):
        """From the middle of one picture pixel to the middle of another, one device pixel thin."""
        h = self.s // 2
        self.thin_line(x0 * self.s + h, y0 * self.s + h, x1 * self.s + h, y1 * self.s + h, c)

    def thin_line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if (x0, y0) == (x1, y1):
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def art(self, x0, y0, rows):
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                if c != " ":
                    self.set(x0 + dx, y0 + dy, c)

    def text(self, x, y, s, c="k", scale=1):
        for ch in s:
            glyph = FONT[ch]
            for gy, row in enumerate(glyph):
                for gx, p in enumerate(row):
                    if p == "k":
                        for sy in range(scale):
                            for sx in range(scale):
                                self.set(x + gx * scale + sx, y + gy * scale + sy, c)
            x += (len(glyph[0]) + 1) * scale

    def copy(self):
        p = Picture(self.w, self.h)
        p.s = self.s
        p.px = [row[:] for row in self.px]
        return p

    def xpm(self, name):
        used = sorted({c for row in self.px for c in row})
        lines = [f'"{self.w * self.s} {self.h * self.s} {len(used)} 1",']
        lines += [f'"{c} c {PALETTE[c]}",' for c in used]
        lines += [f'"{"".join(row)}",' for row in self.px]
        lines[-1] = lines[-1].rstrip(",")
        return f"/* XPM */\nstatic const char* {name}[] = {{\n" + "\n".join(lines) + "\n};\n"


def page(p, x0, y0, x1, y1, lines=(), fold=True):
    """A sheet of paper with coloured text lines."""
    p.rect(x0, y0, x1, y1, "w")
    p.frame(x0, y0, x1, y1, "k")
    if fold:
        p.line(x1 - 3, y0, x1, y0 + 3, "k")
        p.rect(x1 - 2, y0, x1, y0 + 1, ".")
        p.set(x1, y0 + 2, ".")
        p.line(x1 - 3, y0, x1 - 3, y0 + 3, "k")
        p.line(x1 - 3, y0 + 3, x1, y0 + 3, "k")
    for i, (colour, length) in enumerate(lines):
        y = y0 + 3 + 2 * i
        if y >= y1:
            break
        p.line(x0 + 2, y, min(x0 + 1 + length, x1 - 2), y, colour)


def folder(p):
    """An open folder at the bottom left."""
    p.rect(1, 8, 6, 9, "Y")
    p.rect(1, 9, 13, 18, "Y")
    p.frame(1, 9, 13, 18, "k")
    p.art(1, 8, ["kkkkkk"])
    # the open front flap
    for i in range(6):
        p.rect(3 + i // 3, 12 + i, 16 - i // 3, 12 + i, "y")
    p.line(3, 12, 16, 12, "k")
    p.line(16, 12, 13, 18, "k")
    p.line(3, 12, 1, 18, "k")
    p.line(1, 18, 13, 18, "k")


def arrow_into_folder(p):
    """A curved arrow coming down into the folder."""
    p.art(7, 1, [
        "  kkkk   ",
        " krrrrk  ",
        "krrkkrrk ",
        "krk  krk ",
        "kk  kkrkk",
        "   krrrrk",
        "    krrk ",
        "     kk  ",
    ])


def replace_picture(digits):
    p = Picture(20, 20)
    folder(p)
    arrow_into_folder(p)
    p.text(1 if len(digits) == 2 else 2, 1, digits, "B")
    return p


def match_picture():
    p = Picture(20, 20)
    page(p, 0, 1, 8, 18, [("b", 5), ("b", 4), ("r", 5), ("b", 3), ("b", 5), ("b", 4), ("b", 5)])
    page(p, 11, 1, 19, 18, [("b", 5), ("b", 4), ("r", 3), ("b", 3), ("b", 5), ("b", 4), ("b", 5)])
    p.rect(9, 8, 10, 8, "k")
    p.rect(9, 10, 10, 10, "k")
    return p


def editor_picture():
    p = Picture(20, 20)
    page(p, 1, 1, 13, 18, [("k", 8), ("k", 6), ("k", 8), ("k", 5), ("k", 7), ("k", 4)])
    # a pencil across the page
    p.art(7, 6, [
        "          kk",
        "         kmmk",
        "        kyyk ",
        "       kyyk  ",
        "      kyyk   ",
        "     kyyk    ",
        "    kyyk     ",
        "   kyyk      ",
        "  kwwk       ",
        " kwk         ",
        " kk          ",
    ])
    return p


def comments_picture():
    p = Picture(20, 20)
    page(p, 1, 1, 15, 18, [("b", 10), ("l", 8), ("l", 10), ("b", 6), ("b", 9), ("l", 7), ("b", 10)])
    # the comment-marking arrow
    p.art(11, 8, [
        "k     ",
        "kk    ",
        "kwk   ",
        "kwwk  ",
        "kwwwk ",
        "kwwwwk",
        "kwwkkk",
        "kkwk  ",
        "k kwk ",
        "   kk ",
    ])
    return p


def end_comments_picture():
    p = comments_picture()
    # A black X two picture pixels thick, filled device pixel by device pixel.
    s, h = p.s, p.s // 2
    for d in range(-s, s):
        p.thin_line(s + h + d, s + h, 18 * s + h + d, 18 * s + h, "k")
        p.thin_line(18 * s + h + d, s + h, s + h + d, 18 * s + h, "k")
    return p


def match_options_picture():
    p = Picture(20, 20)
    page(p, 1, 1, 17, 18, fold=False)
    for i, checked in enumerate((True, False, True)):
        y = 3 + 5 * i
        p.frame(3, y, 6, y + 3, "k")
        if checked:
            p.line(4, y + 1, 5, y + 2, "G")
            p.line(5, y + 2, 7, y - 1, "G")
        p.line(9, y + 1, 15, y + 1, "d")
        p.line(9, y + 2, 13, y + 2, "d")
    return p


def display_options_picture():
    p = Picture(20, 20)
    # a screen on its stand
    p.rect(1, 1, 18, 14, "g")
    p.frame(1, 1, 18, 14, "k")
    p.rect(3, 3, 16, 12, "w")
    p.frame(3, 3, 16, 12, "d")
    for i, c in enumerate(("b", "r", "b", "l")):
        p.line(5, 5 + 2 * i, 5 + 9 - (i % 2) * 3, 5 + 2 * i, c)
    p.rect(8, 15, 11, 16, "d")
    p.rect(5, 17, 14, 18, "g")
    p.frame(5, 17, 14, 18, "k")
    return p


def editor_options_picture():
    p = Picture(20, 20)
    page(p, 1, 1, 12, 17, [("k", 7), ("k", 5), ("k", 7), ("k", 4), ("k", 6), ("k", 5)])
    # a cog wheel at the bottom right: the settings of the editor
    p.art(10, 9, [
        "   kk kk  ",
        "  kddkddk ",
        " kkdddddkk",
        " kddkkddk ",
        "  ddk kddk",
        " kddk kdd ",
        " kddkkddk ",
        "kkdddddkk ",
        " kddkddk  ",
        "  kk kk   ",
    ])
    return p


def printer_picture():
    p = Picture(20, 20)
    page(p, 5, 0, 14, 7, fold=False)
    p.line(7, 3, 12, 3, "k")
    p.line(7, 5, 11, 5, "k")
    p.rect(1, 7, 18, 14, "g")
    p.frame(1, 7, 18, 14, "k")
    p.line(2, 8, 17, 8, "w")
    p.rect(15, 10, 16, 10, "l")
    p.rect(4, 12, 15, 13, "d")
    page(p, 4, 14, 15, 19, fold=False)
    p.line(6, 16, 13, 16, "k")
    return p


def disk_picture():
    p = Picture(20, 20)
    p.rect(1, 1, 18, 18, "B")
    p.frame(1, 1, 18, 18, "k")
    p.set(18, 1, ".")
    p.rect(5, 2, 14, 8, "g")
    p.rect(11, 3, 13, 7, "B")
    p.rect(4, 11, 15, 18, "w")
    p.frame(4, 11, 15, 18, "k")
    p.line(6, 13, 13, 13, "b")
    p.line(6, 15, 12, 15, "b")
    return p


def help_picture():
    p = Picture(20, 20)
    p.art(4, 1, [
        "   kkkkkk   ",
        "  kbbbbbbk  ",
        " kbbkkkkbbk ",
        " kbbk  kbbk ",
        "  kk   kbbk ",
        "      kbbk  ",
        "     kbbk   ",
        "    kbbk    ",
        "    kbbk    ",
        "    kbbk    ",
        "     kk     ",
        "            ",
        "     kk     ",
        "    kbbk    ",
        "    kbbk    ",
        "     kk     ",
    ])
    return p


def window(p, x0, y0, x1, y1, caption, lines):
    p.rect(x0, y0, x1, y1, "w")
    p.frame(x0, y0, x1, y1, "k")
    p.rect(x0 + 1, y0 + 1, x1 - 1, y0 + 2, caption)
    p.line(x0, y0 + 3, x1, y0 + 3, "k")
    for i, c in enumerate(lines):
        y = y0 + 5 + 2 * i
        if y >= y1:
            break
        p.line(x0 + 2, y, x1 - 2 - (i % 2), y, c)


def layout_picture():
    p = Picture(20, 20)
    window(p, 0, 0, 9, 11, "B", ["b", "r", "b"])
    window(p, 10, 0, 19, 11, "B", ["b", "r", "b"])
    window(p, 0, 12, 19, 19, "C", ["k"])
    return p


def difference_picture(down):
    """A page with a differing block and an arrow to the next one below (or the previous one
    above)."""
    p = Picture(20, 20)
    page(p, 0, 1, 10, 18, [("b", 6), ("b", 4), ("r", 6), ("r", 5), ("b", 6), ("b", 3), ("b", 6)])
    arrow = ["  kkkk  "] + ["  kGGk  "] * 6 + [
        "kkkGGkkk",
        "kGGGGGGk",
        " kGGGGk ",
        "  kGGk  ",
        "   kk   ",
    ]
    p.art(12, 4, arrow if down else arrow[::-1])
    return p


def app_icon(size):
    p = Picture(size, size)
    if size == 32:
        for x0, y0, x1, y1, lines in APP_ICON_PAGES:
            page(p, x0, y0, x1, y1, lines)
        # the link between the two differing lines
        (ax, ay), (bx, by), colour = APP_ICON_LINK
        p.line(ax, ay, bx, by, colour)
    else:
        page(p, 0, 1, 8, 14, [("b", 5), ("r", 4), ("b", 5), ("l", 4), ("b", 5)], fold=False)
        page(p, 6, 2, 15, 15, [("b", 5), ("r", 3), ("b", 5), ("l", 4), ("b", 5)], fold=False)
    return p


# Icon 300 as an SVG drawing on the 32-unit grid of its 32-pixel picture, from the same pages:
# one unit is one pixel of the picture, shapes stand on whole pixels and lines on pixel middles,
# so that drawn at 32 pixels it is the picture, and larger it stays sharp.
APP_ICON_PAGES = (
    (1, 2, 17, 28, [("b", 12), ("b", 9), ("r", 11), ("r", 7), ("b", 12), ("l", 10), ("b", 8),
                    ("b", 12), ("b", 10), ("b", 11)]),
    (13, 5, 30, 31, [("b", 12), ("b", 9), ("r", 8), ("r", 12), ("b", 12), ("l", 10), ("b", 8),
                     ("b", 12), ("b", 10), ("b", 11)]),
)
APP_ICON_LINK = ((15, 9), (17, 10), "r")


def svg_page(x0, y0, x1, y1, lines):
    """A sheet with its folded corner and coloured text lines, as page() draws it."""
    out = []
    c = lambda v: v + 0.5  # the middle of a pixel
    outline = [(c(x0), c(y0)), (c(x1 - 3), c(y0)), (c(x1), c(y0 + 3)), (c(x1), c(y1)),
               (c(x0), c(y1))]
    points = " ".join(f"{x:g},{y:g}" for x, y in outline)
    out.append(f'  <polygon points="{points}" fill="#FFFFFF" stroke="#000000" stroke-width="1"/>')
    out.append(f'  <polyline points="{c(x1 - 3):g},{c(y0):g} {c(x1 - 3):g},{c(y0 + 3):g} '
               f'{c(x1):g},{c(y0 + 3):g}" fill="none" stroke="#000000" stroke-width="1"/>')
    for i, (colour, length) in enumerate(lines):
        y = y0 + 3 + 2 * i
        if y >= y1:
            break
        left, right = x0 + 2, min(x0 + 1 + length, x1 - 2)
        out.append(f'  <rect x="{left}" y="{y}" width="{right - left + 1}" height="1" '
                   f'fill="{PALETTE[colour]}"/>')
    return out


def app_icon_svg():
    body = []
    for x0, y0, x1, y1, lines in APP_ICON_PAGES:
        body += svg_page(x0, y0, x1, y1, lines)
    (ax, ay), (bx, by), colour = APP_ICON_LINK
    body.append(f'  <line x1="{ax + 0.5:g}" y1="{ay + 0.5:g}" x2="{bx + 0.5:g}" y2="{by + 0.5:g}" '
                f'stroke="{PALETTE[colour]}" stroke-width="1"/>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            '  <title>Quelt for Windows</title>\n' + "\n".join(body) + "\n</svg>\n")


def file_icon():
    p = Picture(32, 32)
    page(p, 4, 1, 27, 30)
    for i in range(12):
        y = 5 + 2 * i
        if y > 28:
            break
        p.line(6, y, 7, y, "d")  # line numbers in the gutter
        p.line(10, y, 10 + (13 - (i * 5) % 9), y, ("b", "b", "r", "l")[i % 4])
    return p


def comment_cursor():
    """32x32 in black and white: an arrow with the word "comment" across it; hot spot 0,0."""
    p = Picture(32, 32)
    p.art(0, 0, [
        "k          ",
        "kk         ",
        "kwk        ",
        "kwwk       ",
        "kwwwk      ",
        "kwwwwk     ",
        "kwwwwwk    ",
        "kwwwwwwk   ",
        "kwwwwwwwk  ",
        "kwwwwwwwwk ",
        "kwwwwwkkkkk",
        "kwwkwwk    ",
        "kwk kwwk   ",
        "kk  kwwk   ",
        "k    kwwk  ",
        "     kwwk  ",
        "      kk   ",
    ])
    p.rect(0, 8, 30, 16, "w")
    p.frame(0, 8, 30, 16, "k")
    p.text(2, 10, "comment", "k")
    return p


def face_drawings():
    """The tool bar faces by command id, each as the function that draws it."""
    return {
        2103: lambda: replace_picture("12"), 2101: lambda: replace_picture("1"),
        2102: lambda: replace_picture("2"), 2100: match_picture, 101: editor_picture,
        2108: comments_picture, 12109: end_comments_picture, 2105: match_options_picture,
        2106: display_options_picture, 2109: editor_options_picture, 24337: printer_picture,
        2107: disk_picture, 2001: help_picture, 24366: layout_picture,
        2313: lambda: difference_picture(True), 2314: lambda: difference_picture(False),
    }


def main():
    faces = {id_: draw() for id_, draw in face_drawings().items()}
    for folder_name in ("toolbar", "icons", "cursors"):
        os.makedirs(os.path.join(HERE, folder_name), exist_ok=True)
    for id_, pic in faces.items():
        with open(os.path.join(HERE, "toolbar", f"{id_}.xpm"), "w") as f:
            f.write(pic.xpm(f"toolbar_{id_}"))
    # The same faces again, drawn at twice the size.
    Picture.scale = 2
    for id_, draw in face_drawings().items():
        with open(os.path.join(HERE, "toolbar", f"{id_}@2x.xpm"), "w") as f:
            f.write(draw().xpm(f"toolbar_{id_}_2x"))
    Picture.scale = 1
    for name, pic in (("300-32", app_icon(32)), ("300-16", app_icon(16)), ("1002", file_icon())):
        with open(os.path.join(HERE, "icons", f"{name}.xpm"), "w") as f:
            f.write(pic.xpm("icon_" + name.replace("-", "_")))
    with open(os.path.join(HERE, "icons", "300.svg"), "w") as f:
        f.write(app_icon_svg())
    with open(os.path.join(HERE, "cursors", "2195.xpm"), "w") as f:
        f.write(comment_cursor().xpm("cursor_2195"))


if __name__ == "__main__":
    main()
