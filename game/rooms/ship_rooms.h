// The ship's library (6) and wardrobe (7), and the rooms at the story's end: 99 the
// companion's town, 98 the empty screen after the end.
#pragma once

void Branch6();
void Branch7();
void Branch98();
void Branch99();
