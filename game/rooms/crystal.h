// The crystal world: rooms 40 to 43.
#pragma once

void Branch40();
void Branch41();
void Branch42();
void Branch43();
