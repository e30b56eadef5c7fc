# The build-settings test compares the bundle's version with the project's.
target_compile_definitions(${target} PRIVATE ZT_PROJECT_VERSION="${PROJECT_VERSION}")
# The idle-timer test reads SDL's screen-saver state.
target_link_libraries(${target} PRIVATE PkgConfig::SDL2)
