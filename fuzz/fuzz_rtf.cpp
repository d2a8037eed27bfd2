// Coverage-guided fuzzing of the RTF reader (checks/RtfReaderCheck.h).
#include "FuzzEntry.h"
#include "checks/RtfReaderCheck.h"

TARNWIX_FUZZ_ENTRY(fuzz::RtfReaderCheck)
