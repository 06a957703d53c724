"""Screen templates of the level failed and level complete screens, by screen name."""

# Screen name -> function returning the screen's object tree.
BUILDERS = {}
