/* Shared by all three modules. */
#ifndef MINIMOD_Q_SHARED_H
#define MINIMOD_Q_SHARED_H

int Q_Answer(int command);

#endif
