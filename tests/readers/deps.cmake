# The size caps of whole-file readers are checked across kinds, sound effects among them.
target_link_libraries(${target} PRIVATE ZestSonique)
