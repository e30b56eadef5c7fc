# The refusal tests write pictures the platform codec cannot: one bit a pixel, any size,
# and JPEG files in codings it does not write.
target_link_libraries(${target} PRIVATE PkgConfig::PNG PkgConfig::JPEG)
