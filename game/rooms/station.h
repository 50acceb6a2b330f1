// The space station: rooms 20 to 30.
#pragma once

// Room 20: the control deck's open panel, mended with the wires.
void Branch20();
// Room 21: the slime that blocks the west end, and the stun gun that ends it.
void Branch21();
// Room 22: a slime trail crawling once across the floor.
void Branch22();
// Room 23: the air-supply console, its warning light, the tape and the cyborg row.
void Branch23();
// Room 24: the council's monitor, the gold dust, the air unit and the defeat; the
// visitor on the teleporter and the duct to room 28.
void Branch24();
// Room 25: the ship, the autoguard's beam, the cricket ball and the shoe.
void Branch25();
// Room 26: the fuse box, the crewman and the cyborg row.
void Branch26();
// Room 27: the dead crewman.
void Branch27();
// Room 28: the crew chambers and the duct back to room 24.
void Branch28();
// Room 29: the wall laser.
void Branch29();
// Room 30: the solar stacks, the fuse slot and the cocoons.
void Branch30();

// The stills of the faints in rooms 21, 25, 29 and 30.
void EnergyLossStill21();
void EnergyLossStill25();
void EnergyLossStill29();
void EnergyLossStill30();
