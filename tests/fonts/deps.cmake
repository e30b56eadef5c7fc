# The headless GL fixture makes its own SDL window and context; the tests make their pictures
# with the platform codec.
target_link_libraries(${target} PRIVATE PkgConfig::SDL2)
