"""Builders of interface objects shared by the screen templates: rect transforms, images, texts."""

from .palette import WHITE
from .scene import comp


def rect(anchor=(0.5, 0.5), pivot=None, pos=(0, 0), size=(100, 100), anchor_max=None):
    """A rect transform anchored at one point (or spanning `anchor` to `anchor_max`)."""
    return comp("RectTransform", {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
                                  "pivot": list(pivot or anchor), "anchoredPosition": list(pos),
                                  "sizeDelta": list(size)})


def stretch(left=0, right=0, top=0, bottom=0):
    """A rect transform filling its parent, inset by the four margins."""
    return comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                  "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
                                  "sizeDelta": [-(left + right), -(top + bottom)]})


def image(color, sprite=None, sliced=False, raycast=False, **fields):
    out = {"color": color, "raycastTarget": raycast}
    if sprite:
        out["sprite"] = sprite
    if sliced:
        out["type"] = "Sliced"
    out.update(fields)
    return comp("Image", out)


def text(value, size, color=WHITE, bold=False, alignment="MiddleCenter"):
    return comp("Text", {"text": value, "fontSize": size, "bold": bold, "alignment": alignment, "color": color,
                         "raycastTarget": False, "wordWrap": False})
