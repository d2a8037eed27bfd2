#!/bin/sh
# prepare-mod.sh IOQ3_CHECKOUT MODDIR
#
# Lays out a mod tree in MODDIR from an ioquake3 checkout, ready for Tarnwix's
# Build > Quake 3 commands:
#   MODDIR/code/{game,cgame,q3_ui,ui}   the modules' sources, copied whole
#   MODDIR/code/{qcommon,renderercommon,client,botlib}, MODDIR/ui/menudef.h
#                                       the headers those sources include
#   MODDIR/code/game/q_math.c, q_shared.c
#                                       the shared sources, reachable from the
#                                       game folder, which the builds compile
#                                       them from
#   MODDIR/code/cgame/cgame.q3asm, code/game/game.q3asm, code/q3_ui/ui.q3asm
#                                       the assembler lists, in ioquake3's file
#                                       order with its syscall files
#   MODDIR/mod.tws                      the workspace: each module's files as
#                                       ioquake3 builds its QVM, and the headers
# The file lists come from the checkout's cmake/basegame.cmake. Nothing of the
# checkout is changed; an existing mod in MODDIR is left alone.
set -eu

usage() {
    echo "usage: $0 IOQ3_CHECKOUT MODDIR" >&2
    exit 2
}
fail() {
    echo "$0: $*" >&2
    exit 1
}

[ $# -eq 2 ] || usage
[ -d "$1" ] || fail "no such folder: $1"
checkout=$(cd "$1" && pwd)
lists="$checkout/cmake/basegame.cmake"
[ -f "$lists" ] || fail "$checkout has no cmake/basegame.cmake; is it an ioquake3 checkout?"
for folder in game cgame q3_ui ui qcommon; do
    [ -d "$checkout/code/$folder" ] || fail "$checkout has no code/$folder"
done
mkdir -p "$2"
mod=$(cd "$2" && pwd)
[ ! -e "$mod/code" ] && [ ! -e "$mod/mod.tws" ] || fail "$mod already holds a mod; choose another folder"

# The entries of a set(NAME ...) list of basegame.cmake, relative to code/.
sources() {
    sed -n "/^set($1\$/,/^)/p; /^set($1 /p" "$lists" |
        tr ' ()' '\n\n\n' | sed -n 's|^\${SOURCE_DIR}/||p'
}

for name in CGAME_SOURCES GAME_SOURCES UI_SOURCES GAME_MODULE_SHARED_SOURCES \
            CGAME_QVM_SOURCES GAME_QVM_SOURCES UI_QVM_SOURCES; do
    [ -n "$(sources $name)" ] || fail "$lists has no $name list"
done

mkdir -p "$mod/code" "$mod/ui"
for folder in game cgame q3_ui ui; do
    cp -R "$checkout/code/$folder" "$mod/code/$folder"
done
for folder in qcommon renderercommon client botlib; do
    [ -d "$checkout/code/$folder" ] || continue
    mkdir -p "$mod/code/$folder"
    for header in "$checkout/code/$folder"/*.h; do
        if [ -f "$header" ]; then cp "$header" "$mod/code/$folder/"; fi
    done
done
if [ -f "$checkout/ui/menudef.h" ]; then cp "$checkout/ui/menudef.h" "$mod/ui/"; fi
for shared in $(sources GAME_MODULE_SHARED_SOURCES); do
    cp "$checkout/code/$shared" "$mod/code/$shared"
    # The game folder's copy only includes the real one, so that its own
    # includes resolve beside it.
    printf '#include "../%s"\n' "$shared" > "$mod/code/game/$(basename "$shared")"
done

crlf() {
    printf '%s\r\n' "$@"
}

# The assembler list of a module: run in MODULE/vm, where the compiles leave
# one .asm per source; the syscall stubs are taken from the sources.
assembler_list() { # list-file output-name sources-list qvm-list
    {
        crlf "-o \"$2\""
        for source in $(sources "$3") $(sources GAME_MODULE_SHARED_SOURCES); do
            crlf "$(basename "$source" .c)"
        done
        for stub in $(sources "$4"); do
            crlf "../../${stub%.asm}"
        done
    } > "$1"
}
assembler_list "$mod/code/cgame/cgame.q3asm" cgame CGAME_SOURCES CGAME_QVM_SOURCES
assembler_list "$mod/code/game/game.q3asm" qagame GAME_SOURCES GAME_QVM_SOURCES
assembler_list "$mod/code/q3_ui/ui.q3asm" ui UI_SOURCES UI_QVM_SOURCES

# The workspace. The cgame and ui builds compile bg_misc.c, bg_lib.c (and for
# cgame bg_pmove.c, bg_slidemove.c) and the shared sources from the game
# folder themselves, so those are listed under the game module only.
entries() { # key sources-list with-the-game-folder
    for source in $(sources "$2"); do
        case "$3/$source" in
        no/game/*) ;;
        *) crlf "$1=$mod/code/$source" ;;
        esac
    done
}
{
    entries GAME GAME_SOURCES yes
    for shared in $(sources GAME_MODULE_SHARED_SOURCES); do
        crlf "GAME=$mod/code/game/$(basename "$shared")"
    done
    entries CAME CGAME_SOURCES no
    entries USER UI_SOURCES no
    for header in "$mod"/code/game/*.h "$mod"/code/cgame/*.h "$mod"/code/q3_ui/*.h \
                  "$mod/code/qcommon/q_shared.h" "$mod/code/ui/ui_public.h"; do
        if [ -f "$header" ]; then crlf "HEAD=$header"; fi
    done
    crlf ""
} > "$mod/mod.tws"

echo "$mod/mod.tws"
