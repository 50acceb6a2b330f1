// The ship's rooms (5 console room, 6 library, 7 wardrobe) and the rooms at the
// story's end (99 the companion's town, 98 the empty screen after the end).
#pragma once

void Branch5();
void Branch6();
void Branch7();
void Branch98();
void Branch99();
