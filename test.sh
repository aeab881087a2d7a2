#!/bin/sh
# Runs every Plexaro test (installing what is missing): unit and scripted tests, without a sound device
# and with a silent one, the media checks, a real window under Xvfb, the installed game and its Debian
# package (checked by lintian too), and the sanitizer build.
set -e
cd "$(dirname "$0")"
tools/setup.sh
# The layers of src/ include only downward.
tools/check-includes.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
(cd build && ctest -j2 --output-on-failure --timeout 600)
# The pace benchmark, briefly, only to see that it runs; it asserts no times.
bench/pace.sh --quick build >/dev/null
# The Debian package, built with CPack: its dependencies, file list, desktop entry, metainfo and man page;
# then lintian, Debian's own checker, which must report no error and no warning.
rm -rf build/package
cpack --config build/CPackConfig.cmake -B build/package >/dev/null
packaging/check-package.sh build/package/plexaro_*.deb
packaging/lintian.sh build/package/plexaro_*.deb
# The puzzle's rules and the same scripted plays with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, built with clang (a whole run to the finale's end among them), and 12 seconds of libFuzzer on each of the
# progress file, the text file and the shifts, from tests/fuzz/corpus. tests/lsan.supp lists the few
# leaks inside the libraries, each with its reason.
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPLEXARO_SANITIZE=ON -DPLEXARO_TOOLS=OFF >/dev/null
cmake --build build-sanitize -j2 --target plexaro_tests puzzle_tests fuzzers
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/../tests/lsan.supp" \
    UBSAN_OPTIONS=halt_on_error=1 ctest -j2 --output-on-failure --timeout 900 -R '^(scripted|fuzz|puzzle$)')
echo "all tests passed"
