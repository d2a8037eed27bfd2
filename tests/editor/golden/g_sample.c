/*
 * g_sample.c -- colours as the editor opens them
 */
#include "g_local.h"

static char *quote = "say \"hi\"\n";	// an escaped quote
static char q = '"', slash = '/', star = '*';

/* note */ int sampleCount; /* a comment
   over two lines */ void G_Sample( gentity_t *ent ) {
	int		i;
	if ( ent == NULL ) { return; }
	for ( i = 0 ; i < sampleCount ; i++ ) {
		trap_SendServerCommand( -1, va( "print \"%i /* not */\"\n", i ) );
		ent->health = ent->health/2; // halve
	}
	s = "an unterminated string /* int
	int stillCode;
}
