#!/bin/sh
# Fails when a file under src/ includes a header of a folder above its own: the layers include only downward.
# The puzzle's rules reach no Allegro header, however deep. The tools and benchmarks may use any layer of
# src/, but only headers that exist there or beside them; src/ never includes them (they are no layer).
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
quoted() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }

# Every header the puzzle reaches, followed through the quoted includes, is free of Allegro.
seen=""
queue=$(find puzzle -name '*.h' -o -name '*.cpp' | sort)
while [ -n "$queue" ]; do
    file=$(echo "$queue" | head -n 1)
    queue=$(echo "$queue" | tail -n +2)
    case " $seen " in *" $file "*) continue ;; esac
    seen="$seen $file"
    if grep -q '^[[:space:]]*#[[:space:]]*include[[:space:]]*<allegro5/' "$file"; then
        echo "check-includes: the puzzle reaches an Allegro header through $file" >&2
        status=1
    fi
    for target in $(quoted "$file"); do
        next=$(realpath -m --relative-to=. "$(dirname "$file")/$target")
        [ -f "$next" ] && queue=$(printf '%s\n%s' "$queue" "$next")
    done
done

# The tools and benchmarks: each quoted include names a header beside the file, one of src/ by its
# layer ("core/records.h"), one of a layer the tool's build puts on its path (a bare "atlas.h"), or the
# tests' scripted player.
for file in $(find ../tools ../bench -name '*.h' -o -name '*.cpp' | sort); do
    for target in $(quoted "$file"); do
        [ -f "$(dirname "$file")/$target" ] && continue
        [ -f "$target" ] && continue
        [ -f "../tests/$target" ] && continue  # the scripted player, which the memory benchmark plays with
        case $target in */*) ;; *) [ -n "$(find . -path "./*/$target" | head -n 1)" ] && continue ;; esac
        echo "check-includes: ${file#../} includes \"$target\", which is neither beside it nor a header of src/" >&2
        status=1
    done
done

[ $status -eq 0 ] && echo "check-includes: every include in src/ runs downward, the puzzle reaches no Allegro, tools and bench include only src/"
exit $status
