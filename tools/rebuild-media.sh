#!/bin/sh
# Rebuilds everything under media/ from the generators in tools/ (pictures, fonts, texts, music, click),
# the English edition of the files with words in media/en/ among them.
# Deterministic: the same sources give the same files. Run from anywhere inside the repository.
set -e
cd "$(dirname "$0")/.."
tools/setup.sh
# A build directory of its own: the test command's build/ keeps its own configuration and is not rebuilt.
cmake -S . -B build-media -DCMAKE_BUILD_TYPE=Release -DPLEXARO_TESTS=OFF >/dev/null
cmake --build build-media -j2 --target plexaro-artgen plexaro-musicgen
build-media/tools/art/plexaro-artgen media
build-media/tools/art/plexaro-artgen --icons packaging/icons
build-media/tools/music/plexaro-musicgen media
echo "media/ rebuilt"
