# The refusal tests write pictures the platform codec cannot: one bit a pixel, any size.
target_link_libraries(${target} PRIVATE PkgConfig::PNG)
