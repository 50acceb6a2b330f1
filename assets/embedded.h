// The files compiled into the executable.
#pragma once

// Registers every embedded file with IncbinAdd under its catalogue name.
// Answers how many were registered.
int RegisterEmbeddedFiles();
