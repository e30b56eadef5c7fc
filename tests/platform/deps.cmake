# The MP3 decoder reads the sound tests' tone.
target_compile_definitions(${target} PRIVATE ZT_SOUND_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/../ZestSonique/data")
