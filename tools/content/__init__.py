"""Builders of the game's content files, used by tools/gen_content.py."""
