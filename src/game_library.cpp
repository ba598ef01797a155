// Anchors the game library while some gameplay folders are still empty.
