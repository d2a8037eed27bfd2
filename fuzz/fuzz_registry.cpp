// Coverage-guided fuzzing of the registry store's file (checks/RegistryFileCheck.h).
#include "FuzzEntry.h"
#include "checks/RegistryFileCheck.h"

TARNWIX_FUZZ_ENTRY(fuzz::RegistryFileCheck)
