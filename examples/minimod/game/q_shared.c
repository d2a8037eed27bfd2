#include "q_shared.h"

int Q_Answer(int command) {
    (void)command;
    return 0;
}
