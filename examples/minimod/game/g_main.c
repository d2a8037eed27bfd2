/* The game module of the smallest mod: the engine calls vmMain for every
   event; this one answers 0 to all of them. vmMain must be the first
   function of the first file the assembler reads. */
#include "q_shared.h"

int vmMain(int command, int arg0, int arg1, int arg2, int arg3, int arg4, int arg5, int arg6,
           int arg7, int arg8, int arg9, int arg10, int arg11) {
    return Q_Answer(command);
}
