# The build-settings test compares the bundle's version with the project's.
target_compile_definitions(${target} PRIVATE ZT_PROJECT_VERSION="${PROJECT_VERSION}")
