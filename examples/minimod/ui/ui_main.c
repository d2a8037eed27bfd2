/* The user interface module: the menus would live here. */
#include "../game/q_shared.h"

int vmMain(int command, int arg0, int arg1, int arg2, int arg3, int arg4, int arg5, int arg6,
           int arg7, int arg8, int arg9, int arg10, int arg11) {
    return Q_Answer(command);
}
