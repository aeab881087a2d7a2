#!/bin/sh
# Runs lintian, Debian's package checker, on a built plexaro .deb and fails on any error or warning.
# Informational tags are printed and allowed. An override, where a rule does not fit a game, goes into
# packaging/lintian-overrides with its reason on the line above it; none is needed now.
# Usage: packaging/lintian.sh <plexaro .deb>
set -u
DEB=$1
LOG=$(mktemp /tmp/plexaro-lintian-XXXXXX)
trap 'rm -f "$LOG"' EXIT
# lintian warns that it runs as root, which it does here; that line is no finding.
lintian --display-info --fail-on error,warning "$DEB" >"$LOG" 2>&1
STATUS=$?
grep -v '^running with root privileges is not recommended!$' "$LOG"
if [ "$STATUS" != 0 ] || grep -q '^[EW]: ' "$LOG"; then
    echo "lintian FAILED on $(basename "$DEB"): errors or warnings above (exit status $STATUS)"
    exit 1
fi
echo "lintian passed: $(basename "$DEB") has no error and no warning"
