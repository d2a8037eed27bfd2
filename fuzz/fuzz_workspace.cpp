// Coverage-guided fuzzing of the workspace file (checks/WorkspaceFileCheck.h).
#include "FuzzEntry.h"
#include "checks/WorkspaceFileCheck.h"

TARNWIX_FUZZ_ENTRY(fuzz::WorkspaceFileCheck)
