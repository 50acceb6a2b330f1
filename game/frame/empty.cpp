// Until the game frame has sources of its own, the library needs one file.
