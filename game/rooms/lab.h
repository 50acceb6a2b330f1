// The lab world: rooms 50 to 54.
#pragma once

void Branch50();
void Branch51();
void Branch52();
void Branch53();
void Branch54();

// The faint in room 50: the creature starts its patrol again; the still of the lab.
void EnergyLossResets50();
void EnergyLossStill50();
