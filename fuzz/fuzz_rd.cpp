// Coverage-guided fuzzing of rd's batch reader (checks/BatchReaderCheck.h).
#include "FuzzEntry.h"
#include "checks/BatchReaderCheck.h"

TARNWIX_FUZZ_ENTRY(fuzz::BatchReaderCheck)
