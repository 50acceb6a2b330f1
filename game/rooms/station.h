// The space station: rooms 20 to 30.
#pragma once

void Branch20();
void Branch21();
void Branch22();
void Branch23();
void Branch24();
void Branch25();
void Branch26();
void Branch27();
void Branch28();
void Branch29();
void Branch30();

// The stills of the faints in rooms 21, 25, 29 and 30.
void EnergyLossStill21();
void EnergyLossStill25();
void EnergyLossStill29();
void EnergyLossStill30();
