// Coverage-guided fuzzing of the syntax definition file (checks/SyntaxFileCheck.h).
#include "FuzzEntry.h"
#include "checks/SyntaxFileCheck.h"

TARNWIX_FUZZ_ENTRY(fuzz::SyntaxFileCheck)
