// The tomb world: rooms 10 to 16.
#pragma once

void Branch10();
void Branch11();
void Branch12();
void Branch13();
void Branch14();
void Branch15();
void Branch16();

// The faint in rooms 10, 11 and 12: what each resets and the still it is grabbed from.
void EnergyLossResets10();
void EnergyLossResets11();
void EnergyLossStill10();
void EnergyLossStill11();
void EnergyLossStill12();
