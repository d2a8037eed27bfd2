#!/bin/sh
# Writes minimod.tws beside this script. Workspace files hold full paths, so
# run it again after moving the example.
set -e
here=$(cd "$(dirname "$0")" && pwd)
{
    printf 'GAME=%s/game/g_main.c\r\n' "$here"
    printf 'GAME=%s/game/q_shared.c\r\n' "$here"
    printf 'CAME=%s/cgame/cg_main.c\r\n' "$here"
    printf 'USER=%s/ui/ui_main.c\r\n' "$here"
    printf 'HEAD=%s/game/q_shared.h\r\n' "$here"
    printf '\r\n'
} > "$here/minimod.tws"
echo "$here/minimod.tws"
