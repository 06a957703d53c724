"""Screen templates of the lobby and the in-game HUD, by screen name."""

# Screen name -> function returning the screen's object tree.
BUILDERS = {}
