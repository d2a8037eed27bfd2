/* A stand-in for the shared source of that name, which the cgame and ui
   builds compile from the game folder. */
int bg_lib_unused;
