# CPack pre-build script: in the staged package tree, moves the launcher from usr/bin to usr/games, as
# Debian's games have it (lintian: package-section-games-but-contains-no-game otherwise).
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staged}/bin/plexaro")
    message(FATAL_ERROR "no launcher staged at ${staged}/bin/plexaro")
endif()
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/plexaro" "${staged}/games/plexaro")
file(GLOB left "${staged}/bin/*")
if(NOT left)
    file(REMOVE_RECURSE "${staged}/bin")
endif()
