// The tomb world: rooms 10 to 16.
#pragma once

// Room 10: the test laser that kills the cyborg leader.
void Branch10();
// Room 11: the cryo tomb: its console, the thaw, the leader's threats and stalk,
// the smoke grenade and the fallen soldiers.
void Branch11();
// Room 12: the cannon's corridor, the glass pane that breaks it and the coffin the
// companion is freed from.
void Branch12();
// Room 13: the three levers and the steel door.
void Branch13();
// Rooms 14 to 16 outside: the tomb's door, the snowfield and the ship.
void Branch14();
void Branch15();
void Branch16();

// The faint in rooms 10, 11 and 12: what each resets and the still it is grabbed from.
void EnergyLossResets10();
void EnergyLossResets11();
void EnergyLossStill10();
void EnergyLossStill11();
void EnergyLossStill12();
