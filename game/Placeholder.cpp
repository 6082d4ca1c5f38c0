// The game library needs one source before the game has components.
