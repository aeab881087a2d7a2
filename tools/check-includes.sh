#!/bin/sh
# Fails when a file under src/ includes a header of a folder above its own: the layers include only downward.
# The layers, bottom first; the README's developer section lists the same order with what each holds.
set -eu
cd "$(dirname "$0")/../src"
layers="platform core draw audio files puzzle input screens shell"

rank() {
    i=0
    for layer in $layers; do
        [ "$layer" = "$1" ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}

status=0
for file in $(find . -name '*.h' -o -name '*.cpp' | sort); do
    folder=$(echo "$file" | cut -d/ -f2)
    own=$(rank "$folder")
    if [ "$own" -lt 0 ]; then
        echo "check-includes: $file is in a folder that is not a layer ($folder); add it to the list" >&2
        status=1
        continue
    fi
    # Only quoted includes name the game's own headers; a bare name is a header of the same folder.
    for target in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
        case $target in
            ../*/*) other=$(echo "$target" | cut -d/ -f2) ;;
            */*) echo "check-includes: $file includes \"$target\"; write it as \"../folder/header\"" >&2; status=1; continue ;;
            *) continue ;;
        esac
        theirs=$(rank "$other")
        if [ "$theirs" -lt 0 ] || [ "$theirs" -ge "$own" ]; then
            echo "check-includes: $file ($folder) includes \"$target\" ($other), which is not below it" >&2
            status=1
        fi
    done
done
[ $status -eq 0 ] && echo "check-includes: every include in src/ runs downward"
exit $status
