// Coverage-guided fuzzing of the keyword files (checks/KeywordFileCheck.h).
#include "FuzzEntry.h"
#include "checks/KeywordFileCheck.h"

TARNWIX_FUZZ_ENTRY(fuzz::KeywordFileCheck)
